/*
 * Builds the warranty strip for its callers and hands the three labels and markers back through
 * their arrays, where index i is also the note number the label shows; which marker is visible is
 * left to the caller.
 */
#include "sales/WarrantyMarks.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "platform/ui/NamedWidgets.h"

namespace sales {

void BuildWarrantyMarks(QWidget* parent, QHBoxLayout* row, QObject* filter, std::array<QLabel*, 3>& labels,
                        std::array<QFrame*, 3>& markers) {
  row->addWidget(named::label(parent, "Label20", "W", 0, true));
  const char* names[3] = {"LbW0", "Lbw1", "Lbw2"};
  const char* shapes[3] = {"Shape2", "Shape3", "Shape4"};
  const char* tips[3] = {"No Warranty", "Warranty 1", "Warranty 2"};
  for (size_t i = 0; i < 3; ++i) {
    auto* cell = new QVBoxLayout;
    labels[i] = named::label(parent, names[i], QString::number(i));
    labels[i]->setToolTip(tips[i]);
    // A QLabel has no clicked signal, so the caller's filter has to catch the mouse press.
    labels[i]->installEventFilter(filter);
    markers[i] = named::widget<QFrame>(parent, shapes[i]);
    markers[i]->setFixedSize(10, 4);
    markers[i]->setStyleSheet("background-color: #0000ff");
    cell->addWidget(labels[i]);
    cell->addWidget(markers[i]);
    row->addLayout(cell);
  }
}

}  // namespace sales
