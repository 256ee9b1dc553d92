#include "platform/tform.h"

#include <QApplication>
#include <QEvent>
#include <QPalette>
#include <QResizeEvent>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStyle>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>

namespace mcarea {

namespace {

// The offset that shows [start, start + length) in a view of the given size
// after the least move; a span larger than the view shows from its start.
int LeastOffset(int offset, int start, int length, int view) {
  if (length > view || start < offset) return start;
  if (start + length > offset + view) return start + length - view;
  return offset;
}

constexpr int kScrollStep = 8;

}  // namespace

TForm::TForm(QWidget* parent)
    : QWidget(parent),
      client_area_(new QWidget(this)),
      content_(new QWidget(client_area_)),
      horizontal_(new QScrollBar(Qt::Horizontal, this)),
      vertical_(new QScrollBar(Qt::Vertical, this)) {
  // The window's background is the button face, wherever it shows.
  QPalette button_face = palette();
  button_face.setColor(QPalette::Window, button_face.color(QPalette::Button));
  setPalette(button_face);
  setAutoFillBackground(true);
  setFocusPolicy(Qt::NoFocus);

  client_area_->setFocusPolicy(Qt::NoFocus);
  content_->setFocusPolicy(Qt::NoFocus);
  content_->setAutoFillBackground(true);
  content_->resize(0, 0);
  for (QScrollBar* bar : {horizontal_, vertical_}) {
    bar->setFocusPolicy(Qt::NoFocus);
    bar->setSingleStep(kScrollStep);
    bar->setRange(0, 0);
    bar->hide();
    connect(bar, &QScrollBar::valueChanged, this, &TForm::MoveContent);
  }

  // Alt+F4 closes the window where no window manager takes it first.
  auto* close_key = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F4), this);
  connect(close_key, &QShortcut::activated, this, &QWidget::close);

  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    if (now && content_->isAncestorOf(now)) ScrollIntoView(now);
  });
  LayoutClientArea();
}

QPoint TForm::ScrollOffset() const {
  return {horizontal_->value(), vertical_->value()};
}

void TForm::ScrollTo(QPoint offset) {
  {
    const QSignalBlocker block_horizontal(horizontal_);
    const QSignalBlocker block_vertical(vertical_);
    horizontal_->setValue(offset.x());
    vertical_->setValue(offset.y());
  }
  MoveContent();
}

void TForm::SetBounds(int left, int top, int width, int height) {
  move(left, top);  // a window's position is that of its frame
  resize(width, height);
  outer_size_ = QSize(width, height);
  frame_adopted_ = false;
  LayoutClientArea();
  AdoptFrame();
}

void TForm::AddToContent(QWidget* control, const QRect& bounds, int tab_position) {
  control->setGeometry(bounds);
  content_->resize(content_->size().expandedTo({bounds.right() + 1, bounds.bottom() + 1}));

  if (tab_position == kNoTab) {
    control->setFocusPolicy(Qt::NoFocus);
  } else {
    const auto at = std::upper_bound(
        tab_order_.begin(), tab_order_.end(), tab_position,
        [](int position, const std::pair<int, QWidget*>& entry) { return position < entry.first; });
    tab_order_.insert(at, {tab_position, control});
    for (std::size_t i = 1; i < tab_order_.size(); ++i)
      QWidget::setTabOrder(tab_order_[i - 1].second, tab_order_[i].second);
  }
  LayoutClientArea();
}

bool TForm::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  switch (event->type()) {
    case QEvent::Show:
      // Without a window manager nothing else activates a shown window, and
      // until then no control has the keyboard focus.
      if (isWindow() && !event->spontaneous()) activateWindow();
      AdoptFrame();
      break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowActivate:
    case QEvent::WindowStateChange:
      AdoptFrame();
      break;
    case QEvent::StyleChange:
      LayoutClientArea();
      break;
    default:
      break;
  }
  return handled;
}

void TForm::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayoutClientArea();
}

void TForm::wheelEvent(QWheelEvent* event) {
  // Reaches the form when the control under the mouse has no use for it.
  const QPoint delta = event->angleDelta();
  QScrollBar* bar = std::abs(delta.x()) > std::abs(delta.y()) ? horizontal_ : vertical_;
  if (bar->maximum() > 0) QCoreApplication::sendEvent(bar, event);
}

void TForm::LayoutClientArea() {
  const QSize extent = content_->size();
  const int bar_width = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, vertical_);
  const int bar_height = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, horizontal_);

  // Each bar takes room from the other direction, so a second pass settles
  // whether showing one makes the other needed.
  bool horizontal = false;
  bool vertical = false;
  for (int pass = 0; pass < 2; ++pass) {
    horizontal = width() - (vertical ? bar_width : 0) < extent.width();
    vertical = height() - (horizontal ? bar_height : 0) < extent.height();
  }
  const QSize client(std::max(0, width() - (vertical ? bar_width : 0)),
                     std::max(0, height() - (horizontal ? bar_height : 0)));

  client_area_->setGeometry(QRect(QPoint(0, 0), client));
  horizontal_->setGeometry(0, client.height(), client.width(), bar_height);
  vertical_->setGeometry(client.width(), 0, bar_width, client.height());
  {
    const QSignalBlocker block_horizontal(horizontal_);
    const QSignalBlocker block_vertical(vertical_);
    // A range that shrinks below the offset brings the offset down with it.
    horizontal_->setRange(0, horizontal ? extent.width() - client.width() : 0);
    vertical_->setRange(0, vertical ? extent.height() - client.height() : 0);
    horizontal_->setPageStep(std::max(1, client.width()));
    vertical_->setPageStep(std::max(1, client.height()));
  }
  horizontal_->setVisible(horizontal);
  vertical_->setVisible(vertical);
  MoveContent();
}

void TForm::MoveContent() {
  const QPoint offset = ScrollOffset();
  content_->move(-offset);
  const QRect view(offset, ClientSize());
  if (view == view_) return;
  const QRect old_view = std::exchange(view_, view);
  emit ViewChanged(old_view, view);
}

void TForm::ScrollIntoView(QWidget* focused) {
  QWidget* control = focused;
  while (control && control->parentWidget() != content_) control = control->parentWidget();
  if (!control) return;
  const QRect bounds = control->geometry();
  const QPoint offset = ScrollOffset();
  const QSize client = ClientSize();
  ScrollTo({LeastOffset(offset.x(), bounds.left(), bounds.width(), client.width()),
            LeastOffset(offset.y(), bounds.top(), bounds.height(), client.height())});
}

void TForm::AdoptFrame() {
  if (frame_adopted_ || !isVisible() || windowState() != Qt::WindowNoState) return;
  const QSize frame = frameGeometry().size() - size();
  if (frame.isNull()) return;
  frame_adopted_ = true;
  resize(outer_size_ - frame);
  // The window opened at its final size where the frame is known beforehand;
  // show the focused control as it would have been shown then.
  if (QWidget* focused = focusWidget()) ScrollIntoView(focused);
}

}  // namespace mcarea
