/*
 * Checks the company details window: which fields a save requires, what it stores and how the
 * stored details reach a report. The fixture first saves a known set of old details and notes, so
 * a refused or partial save can be told from a full one. The tests then type into the boxes by
 * object name, click the save button and read the result back from the database, from App() and
 * from a rendered report. The tab in front decides whether the details or the warranty notes are
 * saved.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include "core/AppState.h"
#include "core/CompanyInfo.h"
#include "core/DataHelpers.h"
#include "core/InfoCells.h"
#include "core/ReportDisplay.h"
#include "core/WindowRegistry.h"
#include "platform/report/Preview.h"
#include "platform/report/Render.h"
#include "platform/ui/ui.h"
#include "shell/frmInfo.h"
#include "shell/frmMD.h"
#include "support/Fixtures.h"
#include "support/TestDb.h"

namespace {

class CompanyInfoTest : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    // These old values are the baseline: a test that expects nothing written looks for "Old
    // Traders", "111" or "Old Owner" afterwards.
    SaveCompanyDetails({"Old Traders", "1 Old Street", "Old Town", "111", "Old Owner"});
    SaveWarrantyNotes("Note one", "Note two");
    LoadCompanyHeader();
  }
  template <class W>
  W* box(QWidget& w, const char* name) {
    W* b = w.findChild<W*>(name);
    EXPECT_TRUE(b) << name;
    return b;
  }
  void fill(frmInfo& w, const QString& owner, const QString& name, const QString& address, const QString& address2,
            const QString& contact) {
    // The boxes are not numbered in the order of the parameters' usual reading: the owner is Text1
    // and the company name Text2.
    box<QLineEdit>(w, "Text1")->setText(owner);
    box<QLineEdit>(w, "Text2")->setText(name);
    box<QLineEdit>(w, "Text3")->setText(address);
    box<QLineEdit>(w, "Text4")->setText(address2);
    box<QLineEdit>(w, "Text5")->setText(contact);
  }
  void save(frmInfo& w) { box<QPushButton>(w, "Command2")->click(); }
};

}  // namespace

TEST_F(CompanyInfoTest, RequiredFieldsStopTheSaveBeforeAnythingIsWritten) {
  frmInfo w;
  w.Form_Load();
  struct Case { QString owner, name, address; QString text, title; const char* focus; };
  // Each case leaves one required field blank and fills the other two, so only that field's
  // message can appear. Blanks alone and a blank with a tab count as empty too.
  const std::vector<Case> cases = {
      {"  ", "New Name", "Addr", "Enter owner Name. Please", "Onwer Name", "Text1"},
      {"Owner", "", "Addr", "Enter company Name. Please", "Company Name", "Text2"},
      {"Owner", "New Name", " \t", "Enter address. Please", "Address", "Text3"},
  };
  for (const Case& c : cases) {
    ui::Script s;
    // One window serves all the cases, so fill() sets all five boxes and nothing is left over from
    // the case before.
    fill(w, c.owner, c.name, c.address, "Line 2", "0300");
    save(w);
    ASSERT_EQ(s.shown().size(), 1u) << c.text.toStdString();
    EXPECT_EQ(s.last()->text, c.text);
    EXPECT_EQ(s.last()->title, c.title);
    EXPECT_EQ(s.last()->icon(), unsigned(ui::Critical));
    EXPECT_EQ(w.focusWidget(), w.findChild<QWidget*>(c.focus));
    // "New Name" or a blank and "0300" were in the boxes, so the old name and contact prove that
    // the check came before the write.
    EXPECT_EQ(InfoGet(InfoCell::BusinessName), "Old Traders");
    EXPECT_EQ(InfoGet(InfoCell::BusinessContact), "111");
  }
}

TEST_F(CompanyInfoTest, SaveStoresTheDetailsAndTheNextReportShowsThem) {
  // The main window has to exist before the open, since the form is expected inside one of its MDI
  // subwindows.
  frmMD md;
  frmInfo* w = qobject_cast<frmInfo*>(windows::open("frmInfo"));
  ASSERT_TRUE(w);
  auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
  ASSERT_TRUE(sub);
  EXPECT_TRUE(sub->isMaximized());
  EXPECT_EQ(box<QLineEdit>(*w, "Text2")->text(), "Old Traders");
  EXPECT_EQ(box<QLineEdit>(*w, "Text1")->text(), "Old Owner");
  EXPECT_EQ(box<QPlainTextEdit>(*w, "Text6")->toPlainText(), "Note one");
  EXPECT_EQ(windows::open("frmInfo"), w);  // a second open brings the same window forward

  ui::Script s;
  // The blanks around the name show that it is stored untrimmed, and the two empty fields bring
  // out the values stored in their place.
  fill(*w, "Imran Qureshi", " Shifa Pharma ", "22 Jail Road", "", "");
  save(*w);
  EXPECT_TRUE(s.sawText("Saved"));
  EXPECT_EQ(s.last()->title, "Save");
  EXPECT_EQ(s.last()->icon(), unsigned(ui::Information));
  // as typed; an empty second line is one blank and an empty contact "000"
  EXPECT_EQ(InfoGet(InfoCell::BusinessName), " Shifa Pharma ");
  EXPECT_EQ(InfoGet(InfoCell::BusinessAddress2), " ");
  EXPECT_EQ(InfoGet(InfoCell::BusinessContact), "000");
  EXPECT_EQ(InfoGet(InfoCell::OwnerName), "Imran Qureshi");
  // App() keeps its own copy of the header, which the save must renew, as nothing here reloads it.
  EXPECT_EQ(App().BusinessName, " Shifa Pharma ");
  EXPECT_EQ(App().OwnerName, "Imran Qureshi");

  // The four labels start empty and are stacked from top 0 to 780, so the first four lines of the
  // page can only be text that ShowReport put into them by label name.
  report::Layout r("rptHead");
  r.reportHeader().height = 1000;
  r.reportHeader().label("Lbcomp", {0, 0, 6000, 300}, "");
  r.reportHeader().label("lbadd1", {0, 300, 6000, 240}, "");
  r.reportHeader().label("lbadd2", {0, 540, 6000, 240}, "");
  r.reportHeader().label("LbTel", {0, 780, 6000, 240}, "");
  r.detail().text("Text1", {0, 0, 2000, 240});
  report::Preview* p = ShowReport(r, {"SELECT Details FROM Info WHERE NBR = ?", {1}});
  EXPECT_EQ(report::pageTexts(p->document())[0].split('\n').mid(0, 4),
            QStringList({" Shifa Pharma ", "22 Jail Road", " ", "000"}));
  testsupport::grabToPng(&md, "frmInfo-saved");
}

TEST_F(CompanyInfoTest, WarrantyTabSavesOnlyTheNotes) {
  // With row 2 gone, an UPDATE alone would change nothing and the second note would vanish without
  // an error.
  db::exec(Query("DELETE FROM Warranty WHERE SNO = ?", {2}));
  frmInfo w;
  w.Form_Load();
  EXPECT_EQ(box<QPlainTextEdit>(w, "Text7")->toPlainText(), "");
  // These details are typed but must not be saved, because the notes tab is in front when the
  // button is clicked.
  fill(w, "New Owner", "New Name", "New Address", "", "");
  box<QPlainTextEdit>(w, "Text6")->setPlainText("Goods once sold\nwill not be taken back");
  // 900 characters go in and the box cuts them to kNoteLength; the note read back below has 850.
  box<QPlainTextEdit>(w, "Text7")->setPlainText(QString(900, 'x'));
  EXPECT_EQ(box<QPlainTextEdit>(w, "Text7")->toPlainText().size(), frmInfo::kNoteLength);
  w.SSTab1()->setCurrentIndex(1);
  ui::Script s;
  save(w);
  EXPECT_EQ(s.texts(), QStringList({"Saved"}));
  EXPECT_EQ(ReadWarrantyNote(1), "Goods once sold\nwill not be taken back");
  EXPECT_EQ(ReadWarrantyNote(2), QString(850, 'x'));  // the missing row is written, not lost
  // Row 1 was updated and row 2 inserted, so two rows also means no duplicate.
  EXPECT_EQ(RecCount("Warranty"), 2);
  EXPECT_EQ(InfoGet(InfoCell::BusinessName), "Old Traders");
  EXPECT_EQ(InfoGet(InfoCell::OwnerName), "Old Owner");
}
