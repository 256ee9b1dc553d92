/*
 * Checks how the application object derives its title from the program path and what becomes of a
 * failure thrown by a handler. The failure tests share the one running TApplication and put their
 * own reporter in its OnFailure for the length of a test. A failure travels from the thrown
 * exception, through Invoke or the last guard around event delivery, to that reporter, or to
 * standard error when there is none. The reporter also notes whether the event was still running,
 * which shows when the report was made.
 */
#include "platform/tapplication.h"

#include <gtest/gtest.h>

#include <QEvent>
#include <QObject>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace mcarea {
namespace {

// The cut is at the first full stop of the file name, not the last: "plot.demo.exe" gives "plot".
// Only the characters after the first are lowered, so "PLOT.EXE" gives "Plot", and a name that
// begins with a full stop gives an empty title.
TEST(Title, IsTheFileNameUpToItsFirstFullStopWithTheRestInLowerCase) {
  const std::pair<QString, QString> cases[] = {
      {u"PLOT.EXE"_s, u"Plot"_s},
      {u"plot.demo.exe"_s, u"plot"_s},
      {u"mcarea"_s, u"mcarea"_s},  // the first character keeps its case
      {u"/usr/local/bin/MCAREA"_s, u"Mcarea"_s},
      {u"/opt/v1.2/bin/McArea"_s, u"Mcarea"_s},  // full stops of the directory do not count
      {u"ПЛОТ.EXE"_s, u"Плот"_s},
      {u".hidden"_s, u""_s},
      {u"x"_s, u"x"_s},
  };
  for (const auto& [path, title] : cases)
    EXPECT_EQ(TApplication::TitleOf(path), title) << path.toStdString();
}

TEST(Title, NamesTheApplicationAndItsWindowClass) {
  // The cast gives null unless the test program has already created a TApplication as its
  // application object.
  auto* application = qobject_cast<TApplication*>(QCoreApplication::instance());
  ASSERT_NE(application, nullptr);
  EXPECT_EQ(application->Title(), TApplication::TitleOf(QCoreApplication::applicationFilePath()));
  EXPECT_EQ(QCoreApplication::applicationName(), application->Title());
  EXPECT_EQ(QGuiApplication::desktopFileName(), application->Title());
}

TEST(FailureText, IsTheMessageOfAnyFailure) {
  const std::pair<std::exception_ptr, std::string> cases[] = {
      {std::make_exception_ptr(std::runtime_error("'x' is not a valid integer value")),
       "'x' is not a valid integer value"},
      {std::make_exception_ptr(std::runtime_error("")), ""},
      {std::make_exception_ptr(std::bad_alloc()), "std::bad_alloc"},
      {std::make_exception_ptr(42), "The program met a failure of an unknown kind"},
  };
  for (const auto& [failure, text] : cases) EXPECT_EQ(TApplication::FailureText(failure), text);
}

// Records what was reported and whether the event that failed was over by then.
class FailureReports : public ::testing::Test {
 protected:
  FailureReports() : application(qobject_cast<TApplication*>(QCoreApplication::instance())) {
    // The reporter captures this fixture, so it must not stay installed after the fixture is gone.
    application->OnFailure = [this](std::exception_ptr failure) {
      try {
        // An exception_ptr can only be read by throwing it again. A type other than the two caught
        // here would leave the reporter as a new failure.
        std::rethrow_exception(failure);
      } catch (const std::exception& e) {
        reported.push_back(e.what());
      } catch (int code) {
        reported.push_back("int " + std::to_string(code));
      }
      reported_during_event.push_back(in_event);
    };
  }
  ~FailureReports() override { application->OnFailure = nullptr; }

  // An object whose every event runs the given code.
  class Receiver final : public QObject {
   public:
    explicit Receiver(std::function<void()> code) : code_(std::move(code)) {}
    bool event(QEvent*) override {
      code_();
      return true;
    }

   private:
    std::function<void()> code_;
  };

  // sendEvent delivers at once, so the code has run by the time this returns and the tests can
  // look at the results directly.
  void SendEventRunning(std::function<void()> code) {
    Receiver receiver([&] {
      // A destructor clears the flag, so it falls even when the code throws out of the event.
      // Otherwise a failure caught further out would be recorded as reported during the event.
      struct InEvent {
        bool& flag;
        ~InEvent() { flag = false; }
      } during{in_event = true};
      code();
    });
    QEvent event(QEvent::User);
    QCoreApplication::sendEvent(&receiver, &event);
  }

  TApplication* application;
  bool in_event = false;
  std::vector<std::string> reported;
  std::vector<bool> reported_during_event;
};

TEST_F(FailureReports, AHandlerFailureIsReportedOnceItsEventIsDone) {
  bool rest_of_handler_ran = false;
  bool rest_of_event_ran = false;
  SendEventRunning([&] {
    // Invoke stops the failure here: the handler ends at its throw, but the event code after the
    // call goes on.
    TApplication::Invoke([&] {
      throw std::runtime_error("'x' is not a valid integer value");
      rest_of_handler_ran = true;
    });
    rest_of_event_ran = true;
  });
  EXPECT_FALSE(rest_of_handler_ran);
  EXPECT_TRUE(rest_of_event_ran);
  EXPECT_EQ(reported, std::vector<std::string>{"'x' is not a valid integer value"});
  EXPECT_EQ(reported_during_event, std::vector<bool>{false});
}

TEST_F(FailureReports, EveryKindOfFailureIsReportedInTurn) {
  SendEventRunning([&] {
    TApplication::Invoke([] { throw std::runtime_error("first"); });
    TApplication::Invoke([] { throw 42; });
    TApplication::Invoke([] {});
  });
  EXPECT_EQ(reported, (std::vector<std::string>{"first", "int 42"}));
}

TEST_F(FailureReports, AFailureOutsideAnyHandlerIsCaughtAsALastGuard) {
  // No Invoke stands between this throw and the event, so the exception leaves Receiver::event and
  // must be caught by whatever delivers the event.
  SendEventRunning([] { throw std::logic_error("escaped"); });
  EXPECT_EQ(reported, std::vector<std::string>{"escaped"});
  EXPECT_EQ(reported_during_event, std::vector<bool>{false});
}

TEST_F(FailureReports, OutsideAnEventAFailureIsReportedAtOnce) {
  // With no event to wait for, the report must have been made when Invoke returns, as the next
  // line looks at once.
  TApplication::Invoke([] { throw std::runtime_error("now"); });
  EXPECT_EQ(reported, std::vector<std::string>{"now"});
}

TEST_F(FailureReports, WithoutAReporterTheMessageGoesToStandardError) {
  application->OnFailure = nullptr;
  testing::internal::CaptureStderr();
  SendEventRunning([] { TApplication::Invoke([] { throw std::runtime_error("unseen"); }); });
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "unseen\n");
  testing::internal::CaptureStderr();
  TApplication::Invoke([] { throw 42; });
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "The program met a failure of an unknown kind\n");
}

TEST_F(FailureReports, AFailingReporterStillLeavesTheMessageOnStandardError) {
  // The reporter fails in its turn, so both messages are expected, the original failure first.
  application->OnFailure = [](std::exception_ptr) { throw std::runtime_error("box failed"); };
  testing::internal::CaptureStderr();
  TApplication::Invoke([] { throw std::runtime_error("lost?"); });
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "lost?\nbox failed\n");
}

}  // namespace
}  // namespace mcarea
