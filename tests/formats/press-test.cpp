/*
 * Pins the exact CSV, JSON and plain text written for one press. Both tests start from the report
 * NoPoints builds, in which no point was sampled, so the estimate and the interval are absent
 * while the figures' own areas are known. The second test clears the report's exact flag to get
 * the short form.
 */
#include "formats/press.h"

#include <gtest/gtest.h>

#include "analysis/accuracy.h"
#include "analysis/figures.h"

namespace mcarea::formats {
namespace {

// A press of 0 points in OR mode: the figures are built, nothing is sampled.
PressReport NoPoints() {
  const analysis::FieldTexts fields = {"-4", "-4", "4", "0", "4", "-2", "-2", "6", "6", "0"};
  // The OR area can be checked by hand: the triangle has 32, the right triangle 18 and their
  // overlap 14.333, so the union is 32 + 18 - 14.333 = 35.667.
  return {
      .press = 1,
      .mode = CombineMode::Or,
      .count_text = "0",
      .area_text = "",
      .error = "Invalid floating point operation.",
      .points = 0,
      .count = 0,
      .estimate = std::nullopt,
      .exact = true,
      .accuracy = analysis::MeasureFigures(*analysis::FiguresFromFields(fields), CombineMode::Or),
      .interval = std::nullopt};
}

// The JSON has the grid fraction and the confidence, which CSV leaves out;
// what does not apply is null in one and empty in the other.
TEST(PressSchema, TheExactColumnsInCsvAndJson) {
  const PressReport report = NoPoints();
  EXPECT_EQ(PressCsvHeader(true),
            "press,mode,count_text,area_text,error,points,count,estimate,exact_area,grid_pixels,"
            "grid_expectation,edges_wrap,interval_low,interval_high,interval_holds_grid,"
            "interval_holds_exact");
  // The empty field after 0,0 is the estimate; the four after false are the interval's columns.
  EXPECT_EQ(PressCsvRow(report),
            "1,\"or\",\"0\",\"\",\"Invalid floating point operation.\",0,0,,35.666666666666664,"
            "43308,35.353469387755105,false,,,,");
  EXPECT_EQ(PressJson(report),
            R"({"press":1,"mode":"or","count_text":"0","area_text":"",)"
            R"("error":"Invalid floating point operation.","points":0,"count":0,"estimate":null,)"
            R"("exact_area":35.666666666666664,"grid_pixels":43308,)"
            R"("grid_expectation":35.353469387755105,"grid_fraction":"43308/1225",)"
            R"("edges_wrap":false,"confidence":null,"interval_low":null,"interval_high":null,)"
            R"("interval_holds_grid":null,"interval_holds_exact":null})");
}

TEST(PressSchema, WithoutExactOnlyThePress) {
  PressReport report = NoPoints();
  // The accuracy stays set, so the flag alone must drop the columns.
  report.exact = false;
  EXPECT_EQ(PressCsvHeader(false), "press,mode,count_text,area_text,error,points,count,estimate");
  EXPECT_EQ(PressCsvRow(report), "1,\"or\",\"0\",\"\",\"Invalid floating point operation.\",0,0,");
  EXPECT_EQ(PressJson(report),
            R"({"press":1,"mode":"or","count_text":"0","area_text":"",)"
            R"("error":"Invalid floating point operation.","points":0,"count":0,"estimate":null})");
  // The text gives the typed-out strings and the error, without the points or the missing
  // estimate.
  EXPECT_EQ(PressText(report),
            "press 1: count \"0\", area \"\", error \"Invalid floating point operation.\"\n");
}

}  // namespace
}  // namespace mcarea::formats
