// The masters window driven through its named controls.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "core/AppState.h"
#include "core/DataHelpers.h"
#include "core/Rights.h"
#include "core/StationSettings.h"
#include "core/WindowRegistry.h"
#include "masters/MastersReports.h"
#include "masters/frmAdd.h"
#include "platform/paths.h"
#include "platform/report/Preview.h"
#include "platform/report/Render.h"
#include "platform/ui/DesktopOpen.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ui.h"
#include "shell/frmMD.h"
#include "support/Fixtures.h"
#include "support/TestDb.h"
#include "support/Xlsx.h"

using namespace masters;

namespace {

class MastersWindow : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    for (Right r : {SectMasterTables.SV, SectMasterTables.Dlt, SectMasterTables.Rpt, SectMasterTables.Edt})
      SetRight(r, true);
  }
  void TearDown() override {
    w.reset();
    DbTest::TearDown();
  }
  frmAdd& open(Tab tab) {
    if (!w) w = std::make_unique<frmAdd>();
    w->SST->setCurrentIndex(tab);
    return *w;
  }
  QLineEdit* box(const char* name) { return w->findChild<QLineEdit*>(name); }
  QComboBox* combo(const char* name) { return w->findChild<QComboBox*>(name); }
  QCheckBox* check(const char* name) { return w->findChild<QCheckBox*>(name); }
  void click(const char* name) { w->findChild<QPushButton*>(name)->click(); }
  void type(std::initializer_list<std::pair<const char*, QString>> entries) {
    for (const auto& [name, text] : entries) box(name)->setText(text);
  }
  // The row of a list whose key column holds `id`.
  int rowOf(Tab t, qint64 id) {
    FlexGrid* g = w->list(t);
    for (int r = 1; r < g->rows(); ++r)
      if (g->textMatrix(r, 1).toDouble() == double(id)) return r;
    return -1;
  }
  static void addArea(qint64 aid, const QString& name) {
    InsertMaster(TabArea, aid, {{"Name", name}, {"ShortName", name.left(5)}, {"RID", 0}});
  }

  std::unique_ptr<frmAdd> w;
};

}  // namespace

TEST_F(MastersWindow, CustomerChecksAndDefaults) {
  addArea(77, "Model Town");
  struct Case {
    QString cnic;
    bool sms;
    QString contact;
    QString message;  // shown instead of "Recode Saved"
    QString focus;
    QString storedCnic;
  };
  const std::vector<Case> cases = {
      {"", false, "", "", "", "00000-0000000-0"},
      {"35202-1234", false, "", "The CNIN Number is incomplete.", "Text29", ""},
      {"35202-1234567-1", false, "", "", "", "35202-1234567-1"},
      {"", true, "0300123456", "The mobile number entered is not valid for SMS. Please correct it.", "Text18", ""},
      {"", true, "04001234567", "The mobile number entered is not valid for SMS. Please correct it.", "Text18", ""},
      {"", true, "03001234567", "", "", "00000-0000000-0"},
  };
  open(TabCustomer);
  for (const Case& c : cases) {
    click("cCommand3");
    const qint64 cid = box("Text1")->text().toLongLong();
    ASSERT_GT(cid, 0);
    type({{"Text2", " Ali Medicos "}, {"Text3", "Main Bazar"}, {"Text18", c.contact}, {"Text29", c.cnic}});
    check("Check1")->setChecked(c.sms);
    combo("Combo1")->setCurrentIndex(combo("Combo1")->findText("77", Qt::MatchStartsWith));
    ui::Script s;
    click("cCommand1");
    ASSERT_EQ(s.shown().size(), 1u) << c.cnic.toStdString();
    if (!c.message.isEmpty()) {
      EXPECT_EQ(s.last()->text, c.message);
      EXPECT_EQ(s.last()->icon(), ui::Critical);
      EXPECT_EQ(w->focusWidget()->objectName(), c.focus);
      EXPECT_FALSE(Exists(TabCustomer, cid));
      continue;
    }
    EXPECT_EQ(s.last()->text, "Recode Saved");
    EXPECT_EQ(s.last()->title, "Save");
    const Query row{"CID = ?", {cid}};
    EXPECT_EQ(ValText(GetValue("Customer", "CNIC", row)), c.storedCnic);
    EXPECT_EQ(ValText(GetValue("Customer", "Name", row)), "Ali Medicos");
    EXPECT_EQ(ValText(GetValue("Customer", "Contact", row)), c.contact.isEmpty() ? "000" : c.contact);
    EXPECT_EQ(ValText(GetValue("Customer", "NTN", row)), "000");
    EXPECT_EQ(ValText(GetValue("Customer", "LicNo", row)), "00");
    EXPECT_EQ(ValText(GetValue("Customer", "LicExp", row)), "..");
    EXPECT_EQ(ValNum(GetValue("Customer", "AID", row)), 77);
    EXPECT_EQ(ValNum(GetValue("Customer", "Typ", row)), 1);  // "1   Retailer" is chosen at load
    EXPECT_EQ(ValNum(GetValue("Customer", "SMS", row)), c.sms ? 1 : 0);
    EXPECT_GT(rowOf(TabCustomer, cid), 0);  // the list is refilled
  }
  // blank required boxes
  for (const char* blank : {"Text2", "Text3"}) {
    click("cCommand3");
    type({{"Text2", "Name"}, {"Text3", "Address"}});
    box(blank)->setText("   ");
    ui::Script s;
    click("cCommand1");
    ASSERT_NE(s.last(), nullptr);
    EXPECT_EQ(s.last()->text, "Entry is Invalid");
    EXPECT_EQ(s.last()->title, "Invalid");
    EXPECT_EQ(w->focusWidget()->objectName(), blank);
  }
  w->resize(1100, 720);
  testsupport::grabToPng(w.get(), "frmAdd-customer");
}

TEST_F(MastersWindow, EnterWalksEveryBoxOfATabBeforeSave) {
  addArea(77, "Model Town");
  struct Walk {
    Tab tab;
    std::vector<const char*> order;  // ends on "Add / Save"
  };
  const Walk walks[] = {
      {TabCompany, {"cText1", "cText2", "Text24", "Text9", "Text10", "cCommand1"}},
      {TabSupplier, {"Text7", "Text8", "Text13", "Text14", "cCommand1"}},
      {TabRegion, {"Text16", "Text15", "Text17", "cCommand1"}},
      {TabArea, {"Text5", "Text6", "Text23", "Combo2", "cCommand1"}},
      {TabCustomer, {"Text1", "Text2", "Text3", "Text18", "Combo3", "Combo1", "Check1", "Text26", "Text27", "Text29",
                     "Text30", "Check2", "cCommand1"}},
      {TabSalesman, {"Text12", "Text11", "Text19", "Text25", "cCommand1"}},
      {TabSRep, {"Text21", "Text22", "Text20", "cCommand1"}},
  };
  open(TabCompany);
  w->show();
  w->activateWindow();
  for (const Walk& walk : walks) {
    open(walk.tab);
    w->findChild<QWidget*>(walk.order.front())->setFocus();
    for (size_t i = 1; i < walk.order.size(); ++i) {
      testsupport::press(w->focusWidget(), Qt::Key_Return);
      ASSERT_EQ(w->focusWidget()->objectName(), walk.order[i]) << "Enter after " << walk.order[i - 1];
    }
  }

  // typed as a user does: the address is asked before "Add / Save", so the
  // space that presses it comes after the address
  open(TabSalesman);
  box("Text11")->setFocus();
  for (const char* text : {"Akram", "0300", "Main Bazar"}) {
    QTest::keyClicks(w->focusWidget(), text);
    QTest::keyClick(w->focusWidget(), Qt::Key_Return);
  }
  ui::Script s;
  QTest::keyClick(w->focusWidget(), Qt::Key_Space);
  ASSERT_TRUE(s.last());
  EXPECT_EQ(s.last()->text, "Record Added");
  EXPECT_EQ(GetValue("Salesman", "Address", {"Name = ?", {"Akram"}}).toString(), "Main Bazar");
}

TEST_F(MastersWindow, ReplaceAsksFirstAndKeepsBalance) {
  InsertMaster(TabSupplier, 40, {{"Name", "Old Traders"}, {"Address", "Lahore"}, {"Contact", "042"}});
  db::exec(Query("UPDATE Supplier SET Balance = ? WHERE SID = ?", {1250, 40}));
  open(TabSupplier);
  const int row = rowOf(TabSupplier, 40);
  ASSERT_GT(row, 0);
  w->EditRow(TabSupplier, row);
  EXPECT_EQ(box("Text7")->text(), "40");
  EXPECT_EQ(box("Text8")->text(), "Old Traders");
  type({{"Text8", "New Traders"}, {"Text13", "Multan"}, {"Text14", ""}});
  {
    ui::Script s;
    s.answer(ui::No);
    click("cCommand1");
    ASSERT_EQ(s.shown().size(), 1u);
    EXPECT_EQ(s.last()->text, "Supplier exists with the name OLD TRADERS. Do you want to replace?");
    EXPECT_EQ(s.last()->title, "Supplier Exists");
    EXPECT_EQ(s.last()->icon(), ui::Information);
    EXPECT_EQ(ValText(GetValue("Supplier", "Name", {"SID = ?", {40}})), "Old Traders");
    EXPECT_EQ(box("Text8")->text(), "New Traders");
  }
  ui::Script s;
  s.answer(ui::Yes);
  click("cCommand1");
  EXPECT_EQ(s.last()->text, "Record updated ");
  EXPECT_EQ(s.last()->title, "Update Record");
  EXPECT_EQ(ValText(GetValue("Supplier", "Name", {"SID = ?", {40}})), "New Traders");
  EXPECT_EQ(ValText(GetValue("Supplier", "Address", {"SID = ?", {40}})), "Multan");
  EXPECT_EQ(ValText(GetValue("Supplier", "Contact", {"SID = ?", {40}})), " ");
  EXPECT_EQ(ValNum(GetValue("Supplier", "Balance", {"SID = ?", {40}})), 1250);

  // without the edit right a double-click copies nothing
  SetRight(SectMasterTables.Edt, false);
  click("cCommand3");
  w->EditRow(TabSupplier, rowOf(TabSupplier, 40));
  EXPECT_EQ(box("Text8")->text(), "");
}

TEST_F(MastersWindow, AddsWithNextCodesAndBlankDefaults) {
  open(TabArea);
  const qint64 aid = box("Text5")->text().toLongLong();
  EXPECT_EQ(aid, NextCode(TabArea));
  type({{"Text6", "Gulberg Town"}, {"Text23", ""}});
  {
    ui::Script s;
    click("cCommand1");
    EXPECT_EQ(s.last()->text, "Record Added");
    EXPECT_EQ(s.last()->title, "New Record");
  }
  EXPECT_EQ(ValText(GetValue("Area", "ShortName", {"AID = ?", {aid}})), "Gulbe");
  // the new area can be chosen for a customer at once
  EXPECT_GE(combo("Combo1")->findText(QString::number(aid), Qt::MatchStartsWith), 0);

  open(TabSalesman);
  type({{"Text12", "12a"}, {"Text11", "Bilal"}});
  {
    ui::Script s;
    click("cCommand1");
    EXPECT_EQ(s.last()->text, "Salesman Code is invalid");
    EXPECT_EQ(s.last()->title, "Code");
  }
  type({{"Text12", "12"}});
  {
    ui::Script s;
    click("cCommand1");
    EXPECT_EQ(s.last()->text, "Record Added");
  }
  EXPECT_EQ(ValText(GetValue("Salesman", "Address", {"SMID = ?", {12}})), "...");
  EXPECT_EQ(ValText(GetValue("Salesman", "Contact", {"SMID = ?", {12}})), "000");
}

TEST_F(MastersWindow, CompanyShortNameMustBeFree) {
  InsertMaster(TabCompany, 501, {{"Name", "Getz"}, {"SHTName", "GTZ"}});
  open(TabCompany);
  click("cCommand5");
  const qint64 id = box("cText1")->text().toLongLong();
  type({{"cText2", "Getwell"}, {"Text24", "GTZ"}});
  {
    ui::Script s;
    click("cCommand1");
    EXPECT_EQ(s.last()->text, "Short Name already in use. Can not save. Change it please.");
    EXPECT_FALSE(Exists(TabCompany, id));
  }
  // a company keeps its own short name when it is replaced
  w->EditRow(TabCompany, rowOf(TabCompany, 501));
  type({{"Text9", "Karachi"}});
  ui::Script s;
  s.answer(ui::Yes);
  click("cCommand1");
  EXPECT_EQ(s.texts().first(), "Company exists with the name GETZ . Do you want to replace?");
  EXPECT_EQ(ValText(GetValue("Company", "Address", {"ID = ?", {501}})), "Karachi");
}

TEST_F(MastersWindow, DeleteCustomer) {
  InsertMaster(TabCustomer, 61, {{"Name", "Billed"}, {"AID", 0}});
  InsertMaster(TabCustomer, 62, {{"Name", "Unused"}, {"AID", 0}});
  db::exec(Query("INSERT INTO InvM (CID, SMID, SRID) VALUES (?, 0, 0)", {61}));
  open(TabCustomer);
  {
    ui::Script s;
    box("Text1")->clear();
    click("cCommand2");
    EXPECT_TRUE(s.shown().empty());
  }
  {
    box("Text1")->setText("61");
    ui::Script s;
    click("cCommand2");
    ASSERT_EQ(s.shown().size(), 1u);
    EXPECT_EQ(s.last()->text, "There are some records attached to the customer. Can not delete");
    EXPECT_EQ(s.last()->title, "Delete");
    EXPECT_TRUE(Exists(TabCustomer, 61));
  }
  box("Text1")->setText("62");
  {
    ui::Script s;
    s.answer(ui::No);
    click("cCommand2");
    EXPECT_EQ(s.last()->text, "Are you sure to delete the customer?");
    EXPECT_EQ(s.last()->icon(), ui::Exclamation);
    EXPECT_TRUE(Exists(TabCustomer, 62));
  }
  ui::Script s;
  s.answer(ui::Yes);
  click("cCommand2");
  EXPECT_EQ(s.last()->text, "Record Deleted");
  EXPECT_FALSE(Exists(TabCustomer, 62));
  EXPECT_EQ(rowOf(TabCustomer, 62), -1);
}

TEST_F(MastersWindow, CopyCompaniesBehindTheAccessCode) {
  InsertMaster(TabCompany, 801, {{"Name", "Abbott"}, {"Address", "Karachi"}, {"Contact", "021"}});
  open(TabCompany);
  const qint64 before = RecCount("Supplier");
  {
    ui::Script s;
    s.type("123");
    click("Command3");
    ASSERT_EQ(s.shown().size(), 1u);  // the input box only
    EXPECT_EQ(s.last()->kind, "input");
    EXPECT_EQ(s.last()->text, "Enter code please.");
    EXPECT_EQ(RecCount("Supplier"), before);
  }
  for (int pass = 0; pass < 2; ++pass) {
    ui::Script s;
    s.type(station::get(station::kAccessCode));
    click("Command3");
    EXPECT_EQ(s.last()->text, "Record shifted.");
    EXPECT_EQ(RecCount("Supplier", {"Name = ?", {"Abbott"}}), 1);
  }
  EXPECT_EQ(station::get(station::kAccessCode), "586");
  EXPECT_GT(rowOf(TabSupplier, ValNum(GetValue("Supplier", "SID", {"Name = ?", {"Abbott"}}))), 0);
}

TEST_F(MastersWindow, ExportsTheListInFront) {
  QStringList opened;
  ui::setFileOpener([&](const QString& p) {
    opened << p;
    return true;
  });
  db::exec(Query("DELETE FROM Customer"));
  InsertMaster(TabCustomer, 1, {{"Name", "Ali Medicos"}, {"Contact", "03001234567"}, {"AID", 0}});
  InsertMaster(TabCustomer, 2, {{"Name", "Zafar Store"}, {"Contact", "042"}, {"AID", 0}});
  open(TabCustomer);
  {
    ui::Script s;
    click("Command6");
    EXPECT_TRUE(s.shown().empty());
  }
  ASSERT_EQ(opened.size(), 1);
  const auto sheet = testsupport::readFirstSheet(opened[0]);
  EXPECT_EQ(sheet.at("B1").value, "CID");
  EXPECT_EQ(sheet.at("C1").value, "Name");
  EXPECT_TRUE(sheet.at("C1").bold);
  EXPECT_EQ(sheet.at("C2").value, "Ali Medicos");
  EXPECT_FALSE(sheet.at("C2").bold);
  EXPECT_EQ(sheet.at("E2").value, "03001234567");
  EXPECT_TRUE(sheet.at("E2").isText);

  // a list with no record
  box("Text4")->setText("nobody");
  ui::Script s;
  click("Command6");
  EXPECT_EQ(s.last()->text, "Zero records to export");
  EXPECT_EQ(opened.size(), 1);
  EXPECT_EQ(QDir(paths::documentsDir()).entryList({"*.xlsx"}).size(), 1);
  ui::setFileOpener({});
}

TEST_F(MastersWindow, OpensAtTheAskedTabWithItsRights) {
  SetRight(SectMasterTables.SV, false);
  SetRight(SectMasterTables.Rpt, false);
  QWidget* opened = windows::open("frmAdd", TabArea);
  ASSERT_NE(opened, nullptr);
  auto* win = qobject_cast<frmAdd*>(opened);
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(win->windowTitle(), "Additin Section");
  EXPECT_EQ(win->SST->currentIndex(), int(TabArea));
  EXPECT_EQ(win->SST->tabText(TabSRep), " S.Representative");
  EXPECT_EQ(windows::open("frmAdd", TabSalesman), opened);  // one window, brought forward
  EXPECT_EQ(win->SST->currentIndex(), int(TabSalesman));
  EXPECT_EQ(win->findChild<QLineEdit*>("Text12")->text().toLongLong(), NextCode(TabSalesman));
  EXPECT_FALSE(win->findChild<QPushButton*>("cCommand1")->isEnabled());
  EXPECT_TRUE(win->findChild<QPushButton*>("cCommand2")->isEnabled());
  EXPECT_FALSE(win->findChild<QPushButton*>("Command13")->isEnabled());
  EXPECT_FALSE(win->findChild<QPushButton*>("Command6")->isEnabled());
  delete win;
}

TEST_F(MastersWindow, PrintsTheListInFront) {
  // every list layout fits its query
  for (Tab t : {TabCompany, TabSupplier, TabArea, TabCustomer, TabSalesman}) {
    report::Layout l = t == TabCompany ? rptCompany() : t == TabSupplier ? rptSupp() : t == TabArea ? rptArea()
                       : t == TabCustomer ? rptCust() : rptSalesman();
    l.setData(report::Rowset::fromQuery(PrintQuery(t, kAllAreas)));
    EXPECT_NO_THROW(l.bindDetailByPosition()) << t;
    EXPECT_TRUE(l.unboundFields().isEmpty()) << t << l.unboundFields().join(',').toStdString();
  }
  // the list as the balance sheet shows it, with no area chosen
  EXPECT_EQ(rptCust().control("Label2").caption, "Areas: All");
  frmMD md;
  App().BusinessName = "Al-Noor Medicine Distributors";
  addArea(77, "Model Town");
  InsertMaster(TabCustomer, 71, {{"Name", "Ali Medicos"}, {"Address", "Main Bazar"}, {"Contact", "042"}, {"AID", 77}, {"Typ", 2}});
  InsertMaster(TabCustomer, 72, {{"Name", "Elsewhere"}, {"Address", "x"}, {"Contact", "0"}, {"AID", 0}, {"Typ", 1}});
  db::exec(Query("UPDATE Customer SET Balance = ? WHERE CID = ?", {12500, 71}));
  open(TabCustomer);
  auto previews = [&] {
    QList<report::Preview*> out;
    for (QMdiSubWindow* s : md.mdi()->subWindowList())
      if (auto* p = qobject_cast<report::Preview*>(s->widget())) out << p;
    return out;
  };
  combo("Combo4")->setCurrentIndex(combo("Combo4")->findText("77", Qt::MatchStartsWith));
  {
    ui::Script s;
    click("Command13");
    EXPECT_TRUE(s.shown().empty()) << s.texts().join('|').toStdString();
  }
  ASSERT_EQ(previews().size(), 1);
  report::Preview* p = previews()[0];
  EXPECT_EQ(p->windowTitle(), "Customer Report");
  const QString page = report::pageTexts(p->document())[0];
  EXPECT_TRUE(page.contains("Al-Noor Medicine Distributors"));
  EXPECT_TRUE(page.contains("CUSTOMER LIST"));
  EXPECT_TRUE(page.contains("Areas : 77      Model Town"));
  // the type between the address and the contact, under its heading
  EXPECT_TRUE(page.contains("Code\tName\tAddress\tType\tContact\tBalance")) << page.toStdString();
  EXPECT_TRUE(page.contains("71\tAli Medicos\tMain Bazar\t2\t042\t12,500")) << page.toStdString();
  EXPECT_FALSE(page.contains("Elsewhere"));
  testsupport::savePng(report::renderPage(p->document(), 0, 110), "masters-customer-list");

  // the representatives have no printed list
  open(TabSRep);
  click("Command13");
  EXPECT_EQ(previews().size(), 1);
  open(TabCompany);
  click("Command13");
  ASSERT_EQ(previews().size(), 2);
  EXPECT_TRUE(report::pageTexts(previews()[1]->document())[0].contains("COMPANIES  LIST"));
}
