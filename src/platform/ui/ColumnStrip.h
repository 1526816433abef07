#pragma once
#include <QPointer>
#include <QWidget>
#include <vector>

class QAbstractSpinBox;
class QLineEdit;
class QTableView;

namespace ui {

// A row of boxes standing over a grid's columns, as a line is typed above
// the lines already entered: each box starts where its column starts and is
// exactly as wide, and stays so when a column is resized, shown or hidden,
// the grid scrolls sideways, or the window is resized. A box over a hidden
// column is hidden with it. Headings, when given, stand over their boxes the
// same way. The strip takes its boxes as its children and lays them itself.
class ColumnStrip : public QWidget {
 public:
  explicit ColumnStrip(QTableView* grid, QWidget* parent = nullptr);

  // `box` stands over `column`, `heading` (if any) over the box.
  void place(QWidget* box, int column, QWidget* heading = nullptr);
  // `w` stands right of the last column shown, at its own width (a label
  // beside the line's net).
  void addAfter(QWidget* w);
  // The column a box stands over, -1 for none.
  int columnOf(const QWidget* box) const;
  // Lays the boxes again (every change of the grid does it by itself).
  void relayout();

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  bool event(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  struct Spot {
    QPointer<QWidget> box, heading;
    int column;
  };
  int boxHeight() const;
  int headingHeight() const;
  QTableView* grid_;
  std::vector<Spot> spots_;
  std::vector<QPointer<QWidget>> after_;
  bool laying_ = false;
};

// The widths, in pixels, that show `text` whole in the grid's cells, in a
// line box and in a spin box (a date picker) with their frames, margins and
// buttons, in each one's own font.
int CellWidthFor(const QTableView* grid, const QString& text);
int BoxWidthFor(const QLineEdit* box, const QString& text);
int SpinWidthFor(const QAbstractSpinBox* spin, const QString& text);

}  // namespace ui
