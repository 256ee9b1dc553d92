// The one place where failures are shown: an error box captioned with the
// application's title, holding the failure's message.
#pragma once

#include <exception>

namespace mcarea {

// Shows the failure in a modal error box with one OK button; the program's
// windows take no input meanwhile but still repaint, and the focus returns to
// where it was once the box is closed. A message of more than 1001
// characters (a pasted text quoted whole) shows its first and last 500 around
// an ellipsis; Ctrl+C in the box copies the whole message.
void ReportFailure(const std::exception_ptr& failure);

}  // namespace mcarea
