#include "platform/tlabel.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

namespace mcarea {

TLabel::TLabel(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setFocusPolicy(Qt::NoFocus);
  setAutoFillBackground(true);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TLabel::paintEvent(QPaintEvent*) {
  // The label keeps the size the layout gives it, which was measured in
  // another font. Where this font's line is taller, the top of the line holds
  // only the space above the capitals, so the text rises to keep its
  // descenders whole.
  QRect box = rect();
  const int overflow = fontMetrics().height() - height();
  if (!wordWrap() && overflow > 0) box.setTop(-overflow);
  QPainter painter(this);
  style()->drawItemText(&painter, box, int(alignment()) | (wordWrap() ? Qt::TextWordWrap : 0),
                        palette(), isEnabled(), text(), foregroundRole());
}

}  // namespace mcarea
