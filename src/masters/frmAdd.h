#pragma once
#include <QWidget>
#include <array>

#include "masters/Masters.h"

class FlexGrid;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QFrame;

// "Additin Section": one tab per party master, each with an entry frame, a
// ">>" button for the next code and the list of the master's records; one
// row of buttons acts on the tab in front.
class frmAdd : public QWidget {
  Q_OBJECT
 public:
  explicit frmAdd(QWidget* parent = nullptr);

  QTabWidget* SST = nullptr;

  // The buttons' actions, on the tab in front.
  void Save();
  void Delete();
  void ClearAll();
  void PrintList();
  void ExportList();
  // ">>" of a tab.
  void NextCode(masters::Tab t);
  // The second ">>" of the company frame.
  void CopyCompanies();
  // Double-click on a list row.
  void EditRow(masters::Tab t, int row);

  masters::Tab currentTab() const;
  FlexGrid* list(masters::Tab t) const { return lists_[t]; }
  QLineEdit* codeBox(masters::Tab t) const { return codes_[t]; }

 protected:
  bool eventFilter(QObject* obj, QEvent* e) override;

 private:
  void Build();
  QWidget* BuildCompany();
  QWidget* BuildSupplier();
  QWidget* BuildRegion();
  QWidget* BuildArea();
  QWidget* BuildCustomer();
  QWidget* BuildSalesman();
  QWidget* BuildSRep();
  void WireKeys();
  void Load();
  void SST_Click(int tab);

  void FillList(masters::Tab t, bool filtered = true);
  void FillAreaCombos();
  void FillRegionCombo();
  bool CheckEntry(masters::Tab t);
  void ApplyDefaults(masters::Tab t);
  masters::Fields EntryFields(masters::Tab t, bool inserting) const;
  masters::Tab pageOf(const QWidget* w) const;
  void ShowCombo(QComboBox* combo, const QString& id, const QString& name);
  qint64 chosenArea() const;

  QFrame* FrmMn = nullptr;
  std::array<QLineEdit*, masters::TabCount> codes_{};
  std::array<QLineEdit*, masters::TabCount> names_{};
  std::array<FlexGrid*, masters::TabCount> lists_{};

  // company
  QLineEdit *cText2, *Text24, *Text9, *Text10, *cText4;
  QRadioButton *cxpOption1, *cxpOption2;
  // supplier
  QLineEdit *Text8, *Text13, *Text14, *Text28;
  // region
  QLineEdit *Text15, *Text17;
  // area
  QLineEdit *Text6, *Text23;
  QComboBox* Combo2;
  // customer
  QLineEdit *Text2, *Text3, *Text18, *Text26, *Text27, *Text29, *Text30, *Text4;
  QComboBox *Combo1, *Combo3, *Combo4;
  QCheckBox *Check1, *Check2;
  QRadioButton *xpOption1, *xpOption2, *xpOption3;
  // salesman and representative
  QLineEdit *Text11, *Text19, *Text25, *Text22, *Text20;

  QPushButton *cCommand1, *cCommand2, *cCommand3, *Command13, *Command6, *Bx;
  QProgressBar* PG = nullptr;
};
