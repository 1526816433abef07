#pragma once
#include <QLabel>

class QTableView;


// Windows fit a 1366 x 768 screen whatever the stored texts hold: a long
// company or customer name is shown shortened, it never widens a window and
// pushes its buttons out of reach.
namespace ui {

// The most a combo box widens for its items, in average characters of its
// font. Its list still shows each item whole.
inline constexpr int kComboWidthChars = 40;

// Installs the program's style once, at start-up: the desktop's own, with
// combo boxes that follow their longest item only up to kComboWidthChars,
// however they are filled. Installing again does nothing.
void InstallScreenFit();

// A label that shows a stored text (a name, an address): shortened with
// "..." when it does not fit, the whole text in its tool tip and in text().
// It asks for no more room than kComboWidthChars characters.
class ElidedLabel : public QLabel {
 public:
  explicit ElidedLabel(QWidget* parent = nullptr) : QLabel(parent) {}
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  bool event(QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;

 private:
  bool elided() const;
};

// A page whose layout cannot shrink to the screen (many frames of options)
// goes into a scroll area of its own, so that the buttons outside it stay on
// screen.
QWidget* Scrolled(QWidget* page, QWidget* parent = nullptr);

// The size a grid asks for: as wide as every column it shows side by side,
// with its row headings, frame and the room of a vertical scroll bar, and
// `base` high (the table view's own hint). A window that opens at its
// natural size thus shows its grid's columns without a scroll bar, where
// the main window has the room. Grids call UpdateOnColumnResize once so that
// their window learns of a column set wider later.
QSize WholeColumnsHint(const QTableView* grid, QSize base);
void UpdateOnColumnResize(QTableView* grid);

}  // namespace ui
