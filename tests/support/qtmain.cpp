// main() for test programs that need the application object: widgets can only
// be made once it exists, and handlers run inside its failure guard. Uses
// Qt's offscreen platform unless one is chosen.
#include <gtest/gtest.h>

#include "platform/tapplication.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  mcarea::TApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
