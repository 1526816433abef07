#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <optional>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTest>

#include "platform/db/database.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ui.h"
#include "support/EntryWays.h"
#include "support/Fixtures.h"
#include "support/TestDb.h"

namespace {

class DataGridTest : public EmptyDbTest {
 protected:
  void SetUp() override {
    EmptyDbTest::SetUp();
    db::exec(db::Sql("CREATE TABLE Item (K INTEGER PRIMARY KEY, Name TEXT, Qty DOUBLE PRECISION, Pack INTEGER)"));
    db::exec(db::Sql("INSERT INTO Item (K, Name, Qty, Pack) VALUES (1, 'Panadol', 5, 10), (2, 'Brufen', 7.5, 20)"));
    grid.bind("Item", "K", db::Sql("SELECT K, Name, Qty, Pack FROM Item ORDER BY K"));
    grid.setEditableColumns({1, 2});
    grid.show();
  }
  QVariant stored(const char* col, int k) {
    QSqlQuery q = db::exec(db::Query::trusted(QString("SELECT %1 FROM Item WHERE K = ?").arg(col), {k}));
    return q.next() ? q.value(0) : QVariant();
  }
  DataGrid grid;
};

TEST_F(DataGridTest, ShowsRowsAndWritesSetCellsToTheirRows) {
  ASSERT_EQ(grid.rows(), 2);
  EXPECT_EQ(grid.text(1, 2), "7.5");
  EXPECT_EQ(grid.columnName(1), "Name");
  EXPECT_EQ(grid.column("qty"), 2);

  EXPECT_TRUE(grid.setText(1, 2, "9"));
  EXPECT_DOUBLE_EQ(stored("Qty", 2).toDouble(), 9);
  EXPECT_EQ(stored("Qty", 1).toDouble(), 5) << "only the row of that key changes";

  // A blank number is stored as no value, not as empty text.
  EXPECT_TRUE(grid.setText(0, 2, ""));
  EXPECT_TRUE(stored("Qty", 1).isNull());
}

TEST_F(DataGridTest, RefusedValueKeepsTheCellAndShowsTheError) {
  struct Case {
    int col;
    const char* typed;
    const char* column;
    const char* kept;
  };
  for (const Case& c : {Case{2, "abc", "Qty", "5"}, Case{3, "1.5", "Pack", "10"}}) {
    ui::Script s;
    EXPECT_FALSE(grid.setText(0, c.col, c.typed)) << c.typed;
    EXPECT_EQ(grid.text(0, c.col), c.kept);
    EXPECT_EQ(stored(c.column, 1).toString(), c.kept);
    ASSERT_NE(s.last(), nullptr);
    EXPECT_EQ(s.last()->title, "Error");
  }
  EXPECT_TRUE(grid.setText(0, 3, "12"));
  EXPECT_EQ(stored("Pack", 1).toInt(), 12);
}

TEST_F(DataGridTest, TypedTextIsFilteredAndWrittenBeforeTheWindowSeesTheKey) {
  grid.charFilter = [](int col, QChar ch) { return col == 2 && !ch.isDigit() ? QChar() : ch; };
  QString seenOnEnter;
  grid.keyHook = [&](QKeyEvent* e) {
    if (e->key() != Qt::Key_Return) return false;
    seenOnEnter = grid.text(grid.row(), grid.col()) + "|" + stored("Qty", 1).toString();
    return true;
  };
  grid.setCell(0, 2);
  QTest::keyClicks(&grid, "1x2");
  EXPECT_TRUE(grid.isTyping());
  QTest::keyClick(&grid, Qt::Key_Return);
  EXPECT_EQ(seenOnEnter, "12|12");
  EXPECT_EQ(grid.row(), 0) << "the window's hook took Enter, the grid did not move";

  // A column that is not editable takes no typing.
  grid.setCell(1, 0);
  QTest::keyClicks(&grid, "7");
  EXPECT_FALSE(grid.isTyping());
  EXPECT_EQ(grid.text(1, 0), "2");
}

TEST_F(DataGridTest, TextPutIntoACellOtherwiseThanByKeysKeepsWhatTheKeysWould) {
  grid.charFilter = [](int col, QChar ch) { return col == 2 && !ch.isDigit() && ch != '.' ? QChar() : ch; };
  grid.setCell(0, 2);
  QTest::keyClicks(&grid, "1");
  ASSERT_TRUE(grid.isTyping());
  // what the cell's menu would paste, and a number too large for the grid
  auto* editor = grid.findChild<QLineEdit*>();
  ASSERT_TRUE(editor);
  editor->insert("-2\U0001F600e+5");
  QTest::keyClick(&grid, Qt::Key_Tab);
  EXPECT_EQ(grid.text(0, 2), "125");
  EXPECT_DOUBLE_EQ(stored("Qty", 1).toDouble(), 125);
  // a number shown in a cell never takes an exponent
  db::exec(db::Sql("UPDATE Item SET Qty = 1e20 WHERE K = 2"));
  grid.bind("Item", "K", db::Sql("SELECT K, Name, Qty, Pack FROM Item ORDER BY K"));
  EXPECT_EQ(grid.text(1, 2), "100000000000000000000");
}

// A column of numbers that holds no value yet, whose type only its values
// would tell, takes a number only, on either engine: a text with a second
// point is refused with the grid's message, the cell and its row keep what
// they held, and the Enter that ended the typing goes no further.
TEST_F(DataGridTest, AnEmptyNumberColumnTakesOnlyANumber) {
  db::exec(db::Sql("UPDATE Item SET Qty = NULL"));
  grid.rebind();
  grid.charFilter = [](int col, QChar ch) { return col == 2 && !ch.isDigit() && ch != '.' ? QChar() : ch; };
  int entersSeen = 0;
  grid.keyHook = [&](QKeyEvent* e) {
    if (e->key() != Qt::Key_Return) return false;
    ++entersSeen;
    return true;
  };
  struct Case {
    const char* typed;
    std::optional<double> stored;  // none: refused
  } cases[] = {{"12.5.3", std::nullopt}, {"1..2", std::nullopt}, {"12.5", 12.5}, {".5", 0.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    db::exec(db::Sql("UPDATE Item SET Qty = NULL"));
    grid.rebind();
    entersSeen = 0;
    grid.setCell(0, 2);
    ui::Script s;
    QTest::keyClicks(&grid, c.typed);
    QTest::keyClick(&grid, Qt::Key_Return);
    if (c.stored) {
      EXPECT_TRUE(s.shown().empty()) << s.texts().join('|').toStdString();
      EXPECT_DOUBLE_EQ(stored("Qty", 1).toDouble(), *c.stored);
      EXPECT_EQ(entersSeen, 1);
    } else {
      ASSERT_NE(s.last(), nullptr);
      EXPECT_EQ(s.last()->text, QString("\"%1\" is not a number.").arg(c.typed));
      EXPECT_EQ(s.last()->title, "Error");
      EXPECT_TRUE(stored("Qty", 1).isNull()) << stored("Qty", 1).toString().toStdString();
      EXPECT_EQ(grid.text(0, 2), "");
      EXPECT_EQ(entersSeen, 0);
      EXPECT_EQ(grid.row(), 0);
      EXPECT_EQ(grid.col(), 2);
    }
  }
}

// Text pasted into a cell's editor from its own menu is read whole, as the
// column takes a number: taken as copied, or refused with a message and the
// editor keeping what it held.
TEST_F(DataGridTest, PastedIntoACellFromItsMenuIsReadWhole) {
  grid.charFilter = [](int col, QChar ch) { return col == 2 && !ch.isDigit() ? QChar() : ch; };
  grid.setCell(0, 2);
  QTest::keyClicks(&grid, "5");
  auto* editor = grid.findChild<QLineEdit*>();
  ASSERT_TRUE(editor);
  {
    ui::Script s;
    testsupport::pasteFromMenu(editor, "1e5");
    EXPECT_EQ(editor->text(), "5");
    EXPECT_EQ(s.texts(), QStringList{"\"1e5\" is not a whole number."});
  }
  testsupport::pasteFromMenu(editor, "20");
  EXPECT_EQ(editor->text(), "520");
  QTest::keyClick(&grid, Qt::Key_Tab);
  EXPECT_EQ(grid.text(0, 2), "520");
  EXPECT_DOUBLE_EQ(stored("Qty", 1).toDouble(), 520);
}

// The paste keys paste into the cell being typed, and start the typing of
// a cell that can be typed into, as the cell's menu pastes: a number read
// whole, and a refused one leaves the cell, its typing and its row as they
// were.
TEST_F(DataGridTest, PasteKeysPasteIntoTheCellAsItsMenuDoes) {
  grid.charFilter = [](int col, QChar ch) { return col == 2 && !ch.isDigit() ? QChar() : ch; };
  const QKeyEvent ctrlV(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QString(QChar(22)));
  const QKeyEvent shiftInsert(QEvent::KeyPress, Qt::Key_Insert, Qt::ShiftModifier);
  struct Case {
    const char* name;
    const QKeyEvent* key;
    const char* typedFirst;  // typed before the paste
    const char* pasted;
    const char* shown;       // null: refused, the cell keeps what it held
  } cases[] = {
      {"Ctrl+V on the cell", &ctrlV, "", "150", "150"},
      {"Shift+Insert on the cell", &shiftInsert, "", " 40\n", "40"},
      {"Ctrl+V while typing", &ctrlV, "2", "50", "250"},
      {"Ctrl+V on the cell, a sign", &ctrlV, "", "-50", nullptr},
      {"Shift+Insert on the cell, cents", &shiftInsert, "", "12.50", nullptr},
      {"Shift+Insert while typing, an exponent", &shiftInsert, "3", "1e5", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QString held = grid.text(0, 2);
    grid.setCell(0, 2);
    grid.setFocus();
    QTest::keyClicks(&grid, c.typedFirst);
    QGuiApplication::clipboard()->setText(c.pasted);
    QKeyEvent key(c.key->type(), c.key->key(), c.key->modifiers(), c.key->text());
    ui::Script s;
    QApplication::sendEvent(&grid, &key);
    EXPECT_EQ(grid.isTyping(), c.shown || *c.typedFirst) << "a refused paste starts no typing";
    if (!c.shown) EXPECT_EQ(s.texts(), QStringList{QString("\"%1\" is not a whole number.").arg(c.pasted)});
    QTest::keyClick(&grid, Qt::Key_Tab);
    const QString want = c.shown ? c.shown : *c.typedFirst ? c.typedFirst : held;
    EXPECT_EQ(grid.text(0, 2), want);
    EXPECT_DOUBLE_EQ(stored("Qty", 1).toDouble(), want.toDouble());
  }
  // a column that takes no typing takes no paste either
  grid.setCell(0, 3);
  QGuiApplication::clipboard()->setText("99");
  QKeyEvent key(ctrlV.type(), ctrlV.key(), ctrlV.modifiers(), ctrlV.text());
  QApplication::sendEvent(&grid, &key);
  EXPECT_FALSE(grid.isTyping());
  EXPECT_EQ(stored("Pack", 1).toInt(), 10);
  // lines locked by their filter (a saved document): nothing pasted starts
  // typing, nothing is said, and what reaches the cell's editor otherwise is
  // refused, the cell and its row keeping what they held
  grid.charFilter = [](int, QChar) { return QChar(); };
  const QString held = grid.text(0, 2);
  for (const QKeyEvent* paste : {&ctrlV, &shiftInsert}) {
    grid.setCell(0, 2);
    QKeyEvent k(paste->type(), paste->key(), paste->modifiers(), paste->text());
    ui::Script s;
    QApplication::sendEvent(&grid, &k);
    EXPECT_FALSE(grid.isTyping());
    EXPECT_TRUE(s.shown().empty());
  }
  grid.setCell(0, 2);
  grid.editCurrent();
  auto* editor = grid.findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  editor->setText("99");
  EXPECT_FALSE(grid.commitEditing());
  EXPECT_EQ(grid.text(0, 2), held);
  EXPECT_DOUBLE_EQ(stored("Qty", 1).toDouble(), held.toDouble());
}

// A key another row holds, typed into the new row or over a row's own key,
// is refused in plain words before the table is asked: no engine message,
// and the rows stay as they were.
TEST_F(DataGridTest, AKeyAnotherRowHoldsIsRefusedPlainly) {
  grid.setEditableColumns({0, 1, 2});
  grid.setAllowAddNew(true);
  struct Case {
    const char* what;
    int row;
    const char* key;
  } cases[] = {{"a new row", 2, "2"}, {"a new row, written with a leading zero", 2, "01"}, {"a row's own key", 0, "2"}};
  grid.setText(2, 1, "Disprin");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString before = grid.text(c.row, 0);
    ui::Script s;
    EXPECT_FALSE(grid.setText(c.row, 0, c.key));
    // the key column named by its heading (as the engine spells a table the schema does not name)
    const QString k = grid.heading(0);
    EXPECT_EQ(s.texts(), QStringList{QString("%1 %2 is already used by another row: each row needs its own %1.").arg(k, c.key)});
    EXPECT_EQ(grid.text(c.row, 0), before);
    QSqlQuery q = db::exec(db::Sql("SELECT COUNT(*), SUM(K) FROM Item"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 2);
    EXPECT_EQ(q.value(1).toInt(), 3);
    EXPECT_EQ(stored("Name", 1).toString(), "Panadol");
  }
  // a key no row holds is taken
  EXPECT_TRUE(grid.setText(2, 0, "3"));
  EXPECT_EQ(stored("Name", 3).toString(), "Disprin");
}

TEST_F(DataGridTest, NewRowIsStoredOnceItsKeyIsTypedAndDeleteAsksTheWindow) {
  grid.setEditableColumns({0, 1, 2});
  grid.setAllowAddNew(true);
  ASSERT_EQ(grid.rows(), 2);
  ASSERT_EQ(grid.rowCount(), 3);
  grid.setText(2, 1, "Disprin");
  QSqlQuery count = db::exec(db::Sql("SELECT COUNT(*) FROM Item"));
  ASSERT_TRUE(count.next());
  EXPECT_EQ(count.value(0).toInt(), 2) << "no record without its key";
  grid.setText(2, 0, "3");
  EXPECT_EQ(stored("Name", 3).toString(), "Disprin");
  EXPECT_EQ(grid.rows(), 3);
  EXPECT_EQ(grid.rowCount(), 4) << "a fresh blank row follows";

  grid.setAllowDelete(true);
  bool allow = false;
  grid.beforeDelete = [&](int) { return allow; };
  grid.setCell(0, 1);
  QTest::keyClick(&grid, Qt::Key_Delete);
  EXPECT_EQ(stored("Name", 1).toString(), "Panadol");
  allow = true;
  QTest::keyClick(&grid, Qt::Key_Delete);
  EXPECT_TRUE(stored("Name", 1).isNull());
  EXPECT_EQ(grid.rows(), 2);
  EXPECT_EQ(grid.key(0).toInt(), 2);
}

TEST_F(DataGridTest, RebindKeepsTheWindowsWidthsAndCurrentCell) {
  grid.setColWidth(1, 3000);
  grid.setColWidth(3, 0);
  grid.setColumnDecimals(2, 2);
  grid.setHeading(1, "Item");
  EXPECT_EQ(grid.heading(1), "Item");
  EXPECT_EQ(grid.model()->headerData(1, Qt::Horizontal).toString(), "Item");
  grid.setCell(1, 2);
  int moves = 0;
  QObject::connect(&grid, &DataGrid::currentCellChanged, [&] { ++moves; });
  db::exec(db::Sql("INSERT INTO Item (K, Name, Qty, Pack) VALUES (3, 'Disprin', NULL, 30)"));
  grid.rebind();

  ASSERT_EQ(grid.rows(), 3);
  EXPECT_EQ(grid.text(1, 2), "7.50");
  EXPECT_EQ(grid.text(2, 2), "") << "no value stays blank";
  EXPECT_EQ(grid.model()->index(1, 2).data().toString(), "7.50");
  EXPECT_EQ(grid.colWidth(1), 3000);
  EXPECT_EQ(grid.colWidth(3), 0);
  EXPECT_EQ(grid.heading(2), "Qty");
  EXPECT_EQ(grid.heading(1), "Name") << "the query names its columns again";
  EXPECT_EQ(grid.row(), 1);
  EXPECT_EQ(grid.col(), 2);
  EXPECT_EQ(moves, 0) << "a rebind moves nothing the window hears of";

  // Fewer rows and columns: the current cell comes within the grid.
  grid.bind("Item", "K", db::Sql("SELECT K, Name FROM Item WHERE K = 3"));
  EXPECT_EQ(grid.rows(), 1);
  EXPECT_EQ(grid.cols(), 2);
  EXPECT_EQ(grid.text(0, 1), "Disprin");
  EXPECT_EQ(grid.row(), 0);
  EXPECT_EQ(grid.col(), 1);
  EXPECT_EQ(grid.key(0).toInt(), 3);
}

}  // namespace
