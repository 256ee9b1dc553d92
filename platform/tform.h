// A top-level window whose content, larger than the window, scrolls in both
// directions. A scroll bar shows while the client area is narrower (or lower)
// than the content; the offsets stay within their range as the client area
// changes; and whenever a control gets the focus, the view moves by the least
// amount that shows the whole control.
//
// The form scrolls by itself rather than sitting in a QScrollArea: its
// ensureWidgetVisible keeps a margin (50 pixels) around the control, shows
// only an edit field's cursor rather than the whole field and centres a
// control wider than the view, where the window must move by the least
// amount and show a control larger than the view from its left (top) edge.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QWidget>
#include <utility>
#include <vector>

class QScrollBar;

namespace mcarea {

class TForm : public QWidget {
  Q_OBJECT

 public:
  explicit TForm(QWidget* parent = nullptr);

  // The controls' surface in logical coordinates; its size is their extent.
  QWidget* Content() const { return content_; }
  // The part of the window inside the frame and the scroll bars.
  QWidget* ClientArea() const { return client_area_; }
  QSize ClientSize() const { return client_area_->size(); }
  // A control at logical (x, y) shows at client pixel (x, y) - ScrollOffset().
  QPoint ScrollOffset() const;
  // Each offset is limited to its range.
  void ScrollTo(QPoint offset);

  // The outer rectangle, frame and caption bar included. Until a window
  // manager has framed the window its frame is unknown and the client area
  // takes the whole size; the size is made good once the frame is known.
  void SetBounds(int left, int top, int width, int height);

 signals:
  // The logical rectangle shown in the client area moved or changed size.
  void ViewChanged(const QRect& old_view, const QRect& new_view);

 protected:
  static constexpr int kNoTab = -1;

  // Creates a control on the content at its logical place. A tab position of
  // 0 or more puts it in the tab order, lowest first; kNoTab keeps it from
  // ever taking the focus.
  template <typename Control>
  Control* Place(int left, int top, int width, int height, int tab_position);

  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  void AddToContent(QWidget* control, const QRect& bounds, int tab_position);
  void LayoutClientArea();
  void MoveContent();
  void ScrollIntoView(QWidget* focused);
  void AdoptFrame();

  QWidget* client_area_;
  QWidget* content_;
  QScrollBar* horizontal_;
  QScrollBar* vertical_;
  QRect view_;
  QSize outer_size_;
  bool frame_adopted_ = true;
  std::vector<std::pair<int, QWidget*>> tab_order_;
};

template <typename Control>
Control* TForm::Place(int left, int top, int width, int height, int tab_position) {
  auto* control = new Control(content_);
  AddToContent(control, QRect(left, top, width, height), tab_position);
  return control;
}

}  // namespace mcarea
