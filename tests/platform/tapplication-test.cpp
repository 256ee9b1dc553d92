#include "platform/tapplication.h"

#include <gtest/gtest.h>

#include <QEvent>
#include <QObject>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace mcarea {
namespace {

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
  auto* application = qobject_cast<TApplication*>(QCoreApplication::instance());
  ASSERT_NE(application, nullptr);
  EXPECT_EQ(application->Title(), TApplication::TitleOf(QCoreApplication::applicationFilePath()));
  EXPECT_EQ(QCoreApplication::applicationName(), application->Title());
  EXPECT_EQ(QGuiApplication::desktopFileName(), application->Title());
}

// Records what was reported and whether the event that failed was over by then.
class FailureReports : public ::testing::Test {
 protected:
  FailureReports() : application(qobject_cast<TApplication*>(QCoreApplication::instance())) {
    application->OnFailure = [this](std::exception_ptr failure) {
      try {
        std::rethrow_exception(failure);
      } catch (const std::exception& e) {
        reported.push_back(e.what());
      } catch (int code) {
        reported.push_back("int " + std::to_string(code));
      }
      reportedDuringEvent.push_back(inEvent);
    };
  }
  ~FailureReports() override { application->OnFailure = nullptr; }

  // An object whose every event runs the given code.
  class Receiver : public QObject {
   public:
    explicit Receiver(std::function<void()> code) : code_(std::move(code)) {}
    bool event(QEvent*) override {
      code_();
      return true;
    }

   private:
    std::function<void()> code_;
  };

  void SendEventRunning(std::function<void()> code) {
    Receiver receiver([&] {
      struct InEvent {
        bool& flag;
        ~InEvent() { flag = false; }
      } during{inEvent = true};
      code();
    });
    QEvent event(QEvent::User);
    QCoreApplication::sendEvent(&receiver, &event);
  }

  TApplication* application;
  bool inEvent = false;
  std::vector<std::string> reported;
  std::vector<bool> reportedDuringEvent;
};

TEST_F(FailureReports, AHandlerFailureIsReportedOnceItsEventIsDone) {
  bool restOfHandlerRan = false;
  bool restOfEventRan = false;
  SendEventRunning([&] {
    TApplication::Invoke([&] {
      throw std::runtime_error("'x' is not a valid integer value");
      restOfHandlerRan = true;
    });
    restOfEventRan = true;
  });
  EXPECT_FALSE(restOfHandlerRan);
  EXPECT_TRUE(restOfEventRan);
  EXPECT_EQ(reported, std::vector<std::string>{"'x' is not a valid integer value"});
  EXPECT_EQ(reportedDuringEvent, std::vector<bool>{false});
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
  SendEventRunning([] { throw std::logic_error("escaped"); });
  EXPECT_EQ(reported, std::vector<std::string>{"escaped"});
  EXPECT_EQ(reportedDuringEvent, std::vector<bool>{false});
}

TEST_F(FailureReports, OutsideAnEventAFailureIsReportedAtOnce) {
  TApplication::Invoke([] { throw std::runtime_error("now"); });
  EXPECT_EQ(reported, std::vector<std::string>{"now"});
}

TEST_F(FailureReports, WithoutAReporterTheMessageGoesToStandardError) {
  application->OnFailure = nullptr;
  testing::internal::CaptureStderr();
  SendEventRunning([] { TApplication::Invoke([] { throw std::runtime_error("unseen"); }); });
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "unseen\n");
}

TEST_F(FailureReports, AFailingReporterStillLeavesTheMessageOnStandardError) {
  application->OnFailure = [](std::exception_ptr) { throw std::runtime_error("box failed"); };
  testing::internal::CaptureStderr();
  TApplication::Invoke([] { throw std::runtime_error("lost?"); });
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "lost?\nbox failed\n");
}

}  // namespace
}  // namespace mcarea
