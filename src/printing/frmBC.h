#pragma once
#include <QLabel>
#include <QPointer>
#include <QWidget>
#include <array>

#include "core/InfoCells.h"
#include "printing/Labels.h"

class FlexGrid;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace report {
class Preview;
}

// A barcode preview: its text drawn as a Code 39 barcode on white, as the
// printed labels draw it.
class BarcodeLabel : public QLabel {
  Q_OBJECT
 public:
  using QLabel::QLabel;

 protected:
  void paintEvent(QPaintEvent* e) override;
};

// Bar Code Generator: up to three items with their copies, the label
// settings (kept in Info at each change) and the print of the chosen label
// design.
class frmBC : public QWidget {
  Q_OBJECT
 public:
  explicit frmBC(QWidget* parent = nullptr);
  ~frmBC() override;
  static frmBC* current();

  // Looks the slot's code box up (code, or the beginning of a name): one
  // item fills the slot, several open the pick list.
  void FindLabelItem(int slot);
  // The pick list's current row into the slot that started the search.
  void PickCurrent();
  void Command3_Click();  // &Pint
  void Command1_Click();  // &Close
  // The label layout the last print showed.
  report::Preview* ShownReport() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct SlotWidgets {
    QLineEdit* code = nullptr;
    QLabel* name = nullptr;
    BarcodeLabel* barcode = nullptr;
    QLabel* caption = nullptr;
    QLineEdit* copies = nullptr;
  };
  void buildSettings(QWidget* parent);
  QWidget* buildSlot(QWidget* parent, int slot, const char* code, const char* name, const char* bar,
                     const char* caption, const char* frame, const char* copies, const char* upDown);
  QWidget* buildPrintSelection(QWidget* parent);
  void LoadSettings();
  void codeChanged(int slot);
  void fillSlot(int slot, const QString& code, const QString& name);
  // Stores a setting; a failing write is shown.
  void store(InfoCell cell, const QString& value);

  QFrame* Frm1 = nullptr;
  QCheckBox *Check1 = nullptr, *Check2 = nullptr, *Check3 = nullptr;
  QLineEdit* Text3 = nullptr;
  QRadioButton *Option1 = nullptr, *Option2 = nullptr, *Option3 = nullptr, *Option4 = nullptr,
               *Option5 = nullptr, *Option6 = nullptr, *Option7 = nullptr, *Option8 = nullptr;
  QGroupBox *Frame2 = nullptr, *Frame6 = nullptr;
  QFrame* Frame3 = nullptr;
  FlexGrid* MSG = nullptr;
  QPushButton *Command3 = nullptr, *Command1 = nullptr;
  std::array<SlotWidgets, 3> slots_;
  int searchSlot_ = 0;  // 0-based slot whose code box last received Enter
  QPointer<report::Preview> shown_;
};
