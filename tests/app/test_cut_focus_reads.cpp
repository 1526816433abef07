// The sale window over a link gone dead, with its message boxes shown as the
// program shows them: when a box comes up the window loses its focus to it,
// and what the window reads as a box loses the focus must not keep the box
// from being answered. The clerk answers each box as soon as it can be
// answered; the time from the cut to that answer is what the clerk waits.
#include <QAbstractButton>
#include <QMessageBox>
#include <QTimer>

#include "platform/db/aside.h"
#include "support/CutConnection.h"

using namespace cutlink;

namespace {
using Moment = std::chrono::steady_clock::time_point;

// A clerk in front of the real boxes: each box that comes up is answered
// (Yes to a question, else its default button) at the first moment the
// program lets it be answered; its text and that moment are noted.
class Clerk {
 public:
  Clerk() {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !box->isVisible()) return;
      answered.push_back({box->text(), std::chrono::steady_clock::now()});
      QAbstractButton* b = box->button(QMessageBox::Yes);
      (b ? b : static_cast<QAbstractButton*>(box->defaultButton()))->click();
    });
    timer_.start();
  }
  // When the box saying `text` was answered; nullopt when none said it.
  std::optional<Moment> answeredAt(const QString& text) const {
    for (const auto& [t, at] : answered)
      if (t == text) return at;
    return std::nullopt;
  }
  QString texts() const {
    QStringList out;
    for (const auto& a : answered) out << a.first;
    return out.join(" | ");
  }
  std::vector<std::pair<QString, Moment>> answered;

 private:
  QTimer timer_;
};

Ms between(Moment from, Moment to) { return std::chrono::duration_cast<Ms>(to - from); }
}  // namespace

class CutFocusReads : public CutConnection {
 protected:
  // The sale window in front, active, with `focused` holding the focus, as
  // the clerk sees it: a box shown over it takes the focus away.
  std::unique_ptr<frmInv> openSale() {
    auto w = std::make_unique<frmInv>();
    w->resize(1280, 760);
    w->show();
    QApplication::setActiveWindow(w.get());
    QApplication::processEvents();
    return w;
  }
  static void focus(QLineEdit* b) {
    QApplication::setActiveWindow(b->window());
    b->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), b) << "the box has the focus, so a box shown takes it away";
  }
  // Goes dead, then lets `act` run with the real boxes up: when the clerk
  // answered the box that says the server cannot be reached, counted from
  // the cut, and when the act returned.
  struct Timed {
    Ms answered{-1}, returned{-1};
  };
  Timed overADeadLink(const char* what, const std::function<void()>& act) {
    Clerk clerk;
    relay->pause();
    const Moment cutAt = std::chrono::steady_clock::now();
    // (open around the act, whose key is the clerk's own: it tells only
    // whether something aside was refused meanwhile)
    const db::Aside seen;
    {
      Deadline resume(40000, [this] { relay->resume(); });
      act();
    }
    EXPECT_TRUE(seen.refused()) << "the window read something as the box took its focus";
    Timed t;
    t.returned = since(cutAt);
    if (const auto at = clerk.answeredAt(db::kServerUnreachableMessage)) t.answered = between(cutAt, *at);
    std::printf("%s over a dead link: cut to message answered %lld ms, to the act's end %lld ms\n", what,
                static_cast<long long>(t.answered.count()), static_cast<long long>(t.returned.count()));
    EXPECT_GE(t.answered, Ms(0)) << "boxes: " << clerk.texts().toStdString();
    return t;
  }
};

TEST_F(CutFocusReads, TheSaleWindowsF5AndCustomerLookUpOverADeadLinkAreAnsweredAtOnceAndTheNextActConnects) {
  const std::unique_ptr<frmInv> w = openSale();
  typeSale(*w);
  QLineEdit* code = box(*w, "txtCode");
  QLineEdit* customer = box(*w, "Text1");
  // the code box of the next line: leaving it reads the name of its item
  focus(code);

  // F5: the save finds the link dead; the box that says so takes the focus
  // from the code box, whose name is read aside
  const Timed save = overADeadLink("the sale's F5", [&] { press(code, Qt::Key_F5); });
  EXPECT_LT(save.answered, Ms(12000));
  EXPECT_LT(save.returned, Ms(12000));
  relay->resume();
  EXPECT_EQ(RecCount("InvM"), 0);

  // the customer look-up: Enter in the customer box, whose leaving reads
  // the customer's name
  focus(customer);
  const Timed lookUp = overADeadLink("the customer look-up", [&] { press(customer, Qt::Key_Return); });
  EXPECT_LT(lookUp.answered, Ms(12000));
  EXPECT_LT(lookUp.returned, Ms(12000));
  EXPECT_EQ(customer->text(), "12");

  // the link is back: the clerk's next acts connect again and work
  relay->resume();
  ui::Script s;
  box(*w, "Text2")->clear();
  press(customer, Qt::Key_Return);
  EXPECT_FALSE(s.sawText(db::kServerUnreachableMessage)) << s.texts().join('|').toStdString();
  EXPECT_EQ(box(*w, "Text2")->text(), "Rehman");
  s.answer(ui::Yes);
  press(code, Qt::Key_F5);
  EXPECT_FALSE(s.sawText(db::kServerUnreachableMessage)) << s.texts().join('|').toStdString();
  EXPECT_EQ(RecCount("InvM"), 1);
  EXPECT_EQ(stock("A1"), 18);
}

// Nothing done aside from the clerk's acts opens a link found dead again, a
// write no more than a read; the clerk's next act does.
TEST_F(CutFocusReads, NothingAsideOpensALinkFoundDeadAgainAndTheNextActDoes) {
  const db::Query read("SELECT Name FROM Customer WHERE CID = ?", {12});
  const db::Query write("UPDATE Customer SET Address = 'Mall Road' WHERE CID = ?", {12});
  relay->pause();
  {
    Deadline resume(40000, [this] { relay->resume(); });
    EXPECT_THROW(db::exec(read), db::ConnectionLost);  // found dead
    const auto start = std::chrono::steady_clock::now();
    {
      const db::Aside aside;
      for (int i = 0; i < 3; ++i) EXPECT_THROW(db::exec(read), db::ConnectionLost);
      EXPECT_THROW(db::exec(write), db::ConnectionLost);
      EXPECT_TRUE(aside.refused());
    }
    EXPECT_LT(since(start), Ms(500)) << "nothing aside waited for the dead link";
  }
  relay->resume();
  {
    // the link is back, but nothing aside tries it
    const db::Aside aside;
    EXPECT_THROW(db::exec(write), db::ConnectionLost);
  }
  // the clerk's act connects again; then what is aside runs as before
  db::exec(write);
  const db::Aside aside;
  EXPECT_EQ(GetValue("Customer", "Address", {"CID = ?", {12}}).toString(), "Mall Road");
  EXPECT_FALSE(aside.refused());
}
