#pragma once
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class FlexGrid;

// Generic (formula) names: the list of names, allotting a name to items, and
// the search for an item's alternatives.
class frmGeneric : public QWidget {
  Q_OBJECT
 public:
  explicit frmGeneric(QWidget* parent = nullptr);
  ~frmGeneric() override;
  static frmGeneric* current();

  void ClearAll();
  void SaveName();
  void DeleteName();
  void LoadGridGn(const QString& filter);
  void ListGenName(const QString& filter);
  void GenericChosen();
  void ListItems();
  void ListItemsShort();
  void AllotCurrentRow();
  void SearchItemsWithGeneric();
  void ListGenericAlternatives();

 private:
  // id of the chosen generic; none when the box is empty
  std::optional<qint64> chosenGeneric() const;
  void buildListTab(QWidget* tab);
  void buildAllotTab(QWidget* tab);
  void buildSearchTab(QWidget* tab);

  QTabWidget* SSTab1 = nullptr;
  QPushButton* Command4 = nullptr;
  // Generic Name List
  QLineEdit *Text1 = nullptr, *Text2 = nullptr, *Text3 = nullptr;
  QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr;
  FlexGrid* MSGn = nullptr;
  // Allot Generic Name to Items
  QLineEdit *Text4 = nullptr, *Text5 = nullptr;
  QComboBox* Combo1 = nullptr;
  FlexGrid *MSGL = nullptr, *MSPrd = nullptr;
  QRadioButton *Option1 = nullptr, *Option2 = nullptr;
  QLabel* Label11 = nullptr;
  QPushButton* Command5 = nullptr;
  // Search
  QRadioButton *Option3 = nullptr, *Option4 = nullptr;
  QLineEdit *Text6 = nullptr, *Text7 = nullptr;
  FlexGrid *MSP1 = nullptr, *MSP2 = nullptr;
  QLabel *Label9 = nullptr, *Label10 = nullptr;
};
