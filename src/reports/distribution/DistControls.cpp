/*
 * Fills the region and area lists of the report pages and keeps combo boxes to choosing from their
 * list. Items begin with an id, which is read back from the text when a region is chosen. The text
 * "-1" means no region condition.
 */
#include "reports/distribution/DistControls.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QListWidget>

#include "core/DataHelpers.h"
#include "core/KeyFilters.h"
#include "platform/db/statement.h"

namespace {

// Swallows printable keys before the combo sees them.
class ListOnlyFilter : public QObject {
 public:
  ListOnlyFilter(QObject* parent, bool enterMoves) : QObject(parent), enterMoves_(enterMoves) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() != QEvent::KeyPress) return QObject::eventFilter(watched, e);
    const auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      if (enterMoves_) ShellSendKeys(QStringLiteral("{TAB}"));
      // True consumes Enter once the Tab has been sent; otherwise the key goes on to the combo.
      return enterMoves_;
    }
    // characters are discarded; arrows and function keys still work
    return !k->text().isEmpty() && k->text().at(0).isPrint();
  }

 private:
  bool enterMoves_;
};

}  // namespace

void ListOnly(QComboBox* combo, bool enterMoves) {
  combo->setEditable(false);
  combo->installEventFilter(new ListOnlyFilter(combo, enterMoves));
}

void FillAreaList(QListWidget* list, std::optional<qint64> region) {
  list->clear();
  db::Query q("SELECT AID, Name FROM Area");
  if (region) q.append(" WHERE RID = ?", {*region});
  q.append(" ORDER BY AID");
  db::Statement r(q);
  while (r.next()) {
    auto* item = new QListWidgetItem(
        r.value(0).toString() + QStringLiteral("   ") + r.value(1).toString().trimmed().toUpper(), list);
    item->setData(Qt::UserRole, r.value(0).toLongLong());
  }
}

void FillRegions(QComboBox* regions) {
  // Blocks the signals until the function returns, so neither filling nor the final selection sets
  // off handlers.
  const QSignalBlocker quiet(regions);
  try {
    FillCombo({"SELECT RID, Name FROM Regn ORDER BY RID"}, regions, true, false);
  } catch (const db::Error&) {
    regions->clear();
  }
  regions->addItem(QStringLiteral("-1    All Regions"));
  regions->setCurrentIndex(regions->count() - 1);
}

void FillAreasOfRegion(const QComboBox* regions, QListWidget* list) {
  const QString id = ItemId(regions->currentText());
  try {
    // An empty combo clears the areas rather than listing all of them.
    if (id.isEmpty()) return list->clear();
    FillAreaList(list, id == "-1" ? std::nullopt : std::optional<qint64>(id.toLongLong()));
  } catch (const db::Error&) {
    list->clear();
  }
}
