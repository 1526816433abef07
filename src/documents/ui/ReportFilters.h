#pragma once
#include <QWidget>
#include <functional>
#include <optional>

#include "platform/db/sql.h"

class FlexGrid;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;

// The criteria of the report windows. Each filter is a small panel of named
// controls that gives its bound condition on a column (empty when its box is
// unticked) and the text that names it in the report's criteria line. Typed
// texts reach a statement only as bound values.

// A date picker of the report windows, with its calendar, showing `format`.
QDateEdit* DatePicker(QWidget* parent, const char* name, const QDate& date,
                      const QString& format = QStringLiteral("dd-MMM-yyyy"));

// "Date": a check box and the two pickers it enables; both days included.
class DateRange : public QWidget {
  Q_OBJECT
 public:
  // `check` null: no check box, the range always applies.
  DateRange(QWidget* parent, const char* check, const char* from, const char* to,
            const char* caption = "Date");
  QCheckBox* box() const { return check_; }
  QDateEdit* fromPicker() const { return from_; }
  QDateEdit* toPicker() const { return to_; }
  QDate from() const;
  QDate to() const;
  bool on() const;
  // The first of this month and today.
  void Reset();
  // `column` >= from AND `column` <= to, as dates; empty when off.
  db::Query condition(db::Sql column) const;
  // "From :01/12/2026  To : 16/12/2026"; empty when off.
  QString heading() const;

  static QDate FirstOfMonth();

 private:
  QCheckBox* check_ = nullptr;
  QDateEdit *from_, *to_;
};

// Two number boxes (digits, Backspace and Enter only), optionally under a
// check box; Enter in the first moves to the second.
class NumberRange : public QWidget {
  Q_OBJECT
 public:
  NumberRange(QWidget* parent, const char* check, const char* from, const char* to, const char* caption,
              const char* fromCaption = "From", const char* toCaption = "To");
  QCheckBox* box() const { return check_; }
  QLineEdit* fromBox() const { return from_; }
  QLineEdit* toBox() const { return to_; }
  qint64 from() const;
  qint64 to() const;
  bool on() const;
  void set(qint64 from, qint64 to);
  // `column` BETWEEN from AND to; empty when off.
  db::Query condition(db::Sql column) const;

 private:
  QCheckBox* check_ = nullptr;
  QLineEdit *from_, *to_;
};

// A list-only combo box of a master (id as item data, "id      name" as
// its text), optionally under a check box and with a search box that refills
// it with the names containing the typed text.
class MasterCombo : public QWidget {
  Q_OBJECT
 public:
  // `rows(text)`: id and name of the rows whose name contains `text`
  // (an empty text: every row).
  using Rows = std::function<db::Query(const QString& containing)>;
  MasterCombo(QWidget* parent, const char* check, const char* caption, const char* combo, const char* search,
              Rows rows);
  QCheckBox* box() const { return check_; }
  QComboBox* combo() const { return combo_; }
  QLineEdit* searchBox() const { return search_; }
  void Fill(const QString& containing = QString());
  bool on() const;
  std::optional<qint64> id() const;
  QString name() const;
  db::Query condition(db::Sql column) const;  // `column` = id; empty when off or none chosen

 private:
  QCheckBox* check_ = nullptr;
  QComboBox* combo_;
  QLineEdit* search_ = nullptr;
  Rows rows_;
};

// A party chosen from a list grid (id in column 1, name in column 2, the
// current row), under a check box, with a search box that refills the list
// with the names containing the typed text at every change.
class PartyList : public QWidget {
  Q_OBJECT
 public:
  using Rows = std::function<db::Query(const QString& containing)>;
  struct Names {
    const char *check, *caption, *list, *search;
    const char* missingText;   // "Select a customer Please."
    const char* missingTitle;  // "Customer?"
  };
  PartyList(QWidget* parent, Names names, Rows rows, std::vector<int> widths);
  QCheckBox* box() const { return check_; }
  FlexGrid* list() const { return list_; }
  QLineEdit* searchBox() const { return search_; }
  // Lists the rows containing `text` (all for an empty text), the first
  // one current.
  void Fill(const QString& containing = QString());
  // Lists the rows of another query (id, name, ...) with its own widths.
  void FillQuery(const db::Query& query, const std::vector<int>& widths);
  bool on() const;
  std::optional<qint64> id() const;
  QString name() const;
  // Ticked with no row chosen: says so (missingText) and gives false.
  bool Ready() const;
  db::Query condition(db::Sql column) const;  // `column` = id; empty when off
  // `prefix` + "id / name"; empty when off.
  QString heading(const QString& prefix) const;

 private:
  Names names_;
  QCheckBox* check_;
  FlexGrid* list_;
  QLineEdit* search_;
  Rows rows_;
  std::vector<int> widths_;
};

// Areas of a region: an optional region combo (with "-1    All Regions"),
// the area list (several may be selected), "Use Area" and "Select All".
class AreaList : public QWidget {
  Q_OBJECT
 public:
  struct Names {
    const char *use, *selectAll, *list;
    const char* region;  // null: every area, no region box
  };
  // selectAllSelects: ticking "Select All" selects every area (else it only
  // drops the condition).
  AreaList(QWidget* parent, Names names, bool selectAllSelects);
  QCheckBox* useBox() const { return use_; }
  QCheckBox* selectAllBox() const { return all_; }
  QListWidget* list() const { return list_; }
  QComboBox* regionCombo() const { return region_; }
  // Regions and the areas of the chosen one.
  void Fill();
  QList<qint64> selectedIds() const;
  // `column` IN (the selected ids) with "Use Area" ticked and "Select All"
  // not; nothing selected then matches no row.
  db::Query condition(db::Sql column) const;
  // "Areas : All", or "Area : " and the selected items joined by ",  ".
  QString heading() const;

 private:
  void fillAreas();
  QCheckBox *use_, *all_;
  QListWidget* list_;
  QComboBox* region_ = nullptr;
  bool selectAllSelects_;
};
