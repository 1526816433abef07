#pragma once
#include <array>

class QFrame;
class QHBoxLayout;
class QLabel;
class QObject;
class QWidget;

namespace sales {

// The warranty marks of the sale window and the invoice view, added to
// `row`: the caption "W" (Label20) and the labels "0", "1", "2" (LbW0,
// Lbw1, Lbw2: no warranty, note 1, note 2), each over its marker (Shape2,
// Shape3, Shape4). `filter` watches the labels, so a click can choose.
void BuildWarrantyMarks(QWidget* parent, QHBoxLayout* row, QObject* filter, std::array<QLabel*, 3>& labels,
                        std::array<QFrame*, 3>& markers);

}  // namespace sales
