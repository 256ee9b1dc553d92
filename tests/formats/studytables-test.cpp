/*
 * Pins what the convergence and spread studies write: table cells, CSV, JSON, summary lines and
 * titles. Each test builds a record from the example figures, their accuracy in one mode and a
 * measured estimate, then passes it through a schema whose columns differ by output. Tables round
 * to six decimals, while CSV and JSON keep the digits of the double, so a small change in the
 * arithmetic shows in the latter first.
 */
#include "formats/studytables.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "analysis/accuracy.h"
#include "analysis/figures.h"

namespace mcarea::formats {
namespace {

using ::testing::ElementsAre;

// In order: A's x and y, B's x, C's x and y, P's x and y, and the two sides. B has no y of its own
// but shares A's, which is why the titles below say B(4, -4). The last field appears in none of
// the titles.
const analysis::FieldTexts kExample = {"-4", "-4", "4", "0", "4", "-2", "-2", "6", "6", "100"};

analysis::FigureAccuracy AccuracyOf(CombineMode mode) {
  return analysis::MeasureFigures(*analysis::FiguresFromFields(kExample), mode);
}

// The convergence row of 4 of 100 points in AND mode, as the table, CSV and
// JSON have it: the JSON alone has the count's text, the table alone the
// interval as one text. The measure is written out: 32-bit x87 code rounds
// MeasureEstimate's differences otherwise in the last digit.
TEST(ConvergenceSchema, OneRowInEachOutput) {
  const analysis::FigureAccuracy accuracy = AccuracyOf(CombineMode::And);
  // The estimate is 256 × 4 / 100 = 10.24, and the errors are taken from it: 10.24 - 14.333 =
  // -4.093 against the exact area, 10.24 - 14.162 = -3.922 against the grid. The interval is not
  // centred on the estimate: it reaches 6.23 below it and 14.94 above.
  const analysis::EstimateMeasure m = {.points = 100,
                                       .count = 4,
                                       .estimate = 10.24,
                                       .error_exact = -4.093333333333333,
                                       .error_grid = -3.9224489795918362,
                                       .interval = {4.009805821836189, 25.18290287587308}};
  // The seed is the largest 32-bit unsigned value; a signed conversion on the way to any output
  // would print it as -1.
  const ConvergenceRecord row{m, accuracy, 4294967295u, CombineMode::And};
  const auto& schema = ConvergenceSchema();
  EXPECT_THAT(schema.Headings(), ElementsAre("seed", "mode", "N", "count", "area", "estimate",
                                             "error (exact)", "error (grid)", "95% interval"));
  // The area text is padded on the left to eight characters, and its two spaces must survive in
  // the cell as they do in CSV and JSON.
  EXPECT_THAT(schema.Cells(row),
              ElementsAre("4294967295", "and", "100", "4", "  10.240", "10.240000", "-4.093333",
                          "-3.922449", "4.009806 .. 25.182903"));
  EXPECT_EQ(schema.CsvHeader(),
            "seed,mode,n,count,area_text,estimate,exact_area,grid_expectation,error_exact,"
            "error_grid,interval_low,interval_high");
  EXPECT_EQ(schema.CsvLine(row),
            "4294967295,\"and\",100,4,\"  10.240\",10.24,14.333333333333334,14.162448979591836,"
            "-4.093333333333333,-3.9224489795918362,4.009805821836189,25.18290287587308");
  EXPECT_EQ(schema.Json(row),
            R"({"seed":4294967295,"mode":"and","n":100,"count":4,"count_text":"4",)"
            R"("area_text":"  10.240","estimate":10.24,)"
            R"("exact_area":14.333333333333334,"grid_expectation":14.162448979591836,)"
            R"("error_exact":-4.093333333333333,"error_grid":-3.9224489795918362,)"
            R"("interval_low":4.009805821836189,"interval_high":25.18290287587308})");
}

TEST(SpreadSchema, OnePressAndTheSummary) {
  const analysis::FigureAccuracy accuracy = AccuracyOf(CombineMode::Or);
  // Two presses are the fewest that give a sample deviation. Their estimates are 256 × 145 / 1000
  // = 37.12 and 256 × 154 / 1000 = 39.424.
  const analysis::EstimateMeasure first = analysis::MeasureEstimate(145, 1000, accuracy);
  const analysis::EstimateMeasure second = analysis::MeasureEstimate(154, 1000, accuracy);
  const SpreadRecord press{1, first, accuracy};
  const auto& schema = SpreadSchema();
  EXPECT_THAT(schema.Headings(), ElementsAre("press", "count", "area", "estimate", "95% interval",
                                             "holds grid", "holds exact"));
  // Both answers are yes because 35.353 and 35.667 lie between 31.881 and 43.055.
  EXPECT_THAT(schema.Cells(press), ElementsAre("1", "145", "  37.120", "37.120000",
                                               "31.880944 .. 43.054608", "yes", "yes"));
  EXPECT_EQ(schema.CsvHeader(),
            "press,n,count,area_text,estimate,exact_area,grid_expectation,interval_low,"
            "interval_high,interval_holds_grid,interval_holds_exact");
  EXPECT_EQ(schema.CsvLine(press),
            "1,1000,145,\"  37.120\",37.12,35.666666666666664,35.353469387755105,"
            "31.88094367450084,43.05460794783366,true,true");
  EXPECT_EQ(schema.Json(press),
            R"({"press":1,"n":1000,"count":145,"area_text":"  37.120","estimate":37.12,)"
            R"("exact_area":35.666666666666664,"grid_expectation":35.353469387755105,)"
            R"("interval_low":31.88094367450084,"interval_high":43.05460794783366,)"
            R"("interval_holds_grid":true,"interval_holds_exact":true})");

  const analysis::SpreadSummary summary =
      analysis::SummariseSpread({first, second}, 1000, accuracy);
  // The summary's columns go to JSON alone, so the other two outputs have no header at all; people
  // read it through SpreadSummaryLines instead.
  EXPECT_EQ(SpreadSummarySchema().CsvHeader(), "");
  EXPECT_TRUE(SpreadSummarySchema().Headings().empty());
  // The mean is (37.12 + 39.424) / 2 = 38.272. The deviation divides by one less than the number
  // of presses: 2.304 / √2 = 1.629. The binomial one takes its probability from the grid
  // expectation, not the exact area: p = 35.353 / 256 = 0.1381, and 256 × √(p(1 - p) / 1000) =
  // 2.793.
  EXPECT_EQ(SpreadSummarySchema().Json({summary, 1000, accuracy}),
            R"({"presses":2,"points":1000,"mean":38.272,"standard_deviation":1.629174023853807,)"
            R"("binomial_deviation":2.792959069788594,"share_holding_grid":1.0,)"
            R"("share_holding_exact":1.0,"exact_area":35.666666666666664,)"
            R"("grid_expectation":35.353469387755105})");
  EXPECT_THAT(SpreadSummaryLines(summary),
              ElementsAre("mean 38.272000, standard deviation 1.629174; the binomial model "
                          "predicts 2.792959",
                          "the 95% interval holds the grid expectation in 100.0% of the presses, "
                          "the exact area in 100.0%"));
}

TEST(StudyTitles, TheFieldsAsTyped) {
  analysis::FieldTexts fields = kExample;
  // Equal to -4 as a number, so the title keeps the zero only if it uses the typed text.
  fields[0] = "-04";
  EXPECT_EQ(ConvergenceTitle(fields, CombineMode::None, 4294967295u),
            "Convergence of the estimate: triangle A(-04, -4) B(4, -4) C(0, 4), right triangle "
            "P(-2, -2) with sides 6 and 6, mode none, seed 4294967295");
  // The fourth argument, the number of samples, changes the opening words; a seed of 0 is still
  // printed.
  EXPECT_EQ(ConvergenceTitle(kExample, CombineMode::And, 0, 20),
            "Convergence of 20 samples, each after the last: triangle A(-4, -4) B(4, -4) C(0, 4), "
            "right triangle P(-2, -2) with sides 6 and 6, mode and, seed 0");
  EXPECT_EQ(SpreadTitle(100, 10000, kExample, CombineMode::Or, 0),
            "Spread of 100 presses of 10000 points: triangle A(-4, -4) B(4, -4) C(0, 4), right "
            "triangle P(-2, -2) with sides 6 and 6, mode or, seed 0");
}

}  // namespace
}  // namespace mcarea::formats
