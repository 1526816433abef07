#pragma once
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "core/Rights.h"
#include "documents/ReportQuery.h"

class QPushButton;
class QTabWidget;
class ReportWindow;
struct OpenRequest;

// One page of a report window: its criteria panels and report buttons. A
// page says how it is initialised when selected (Init, the tab's part of
// SST_Click) and, when it has one, how its report query is composed from its
// criteria (QryDes).
class ReportTab : public QWidget {
  Q_OBJECT
 public:
  explicit ReportTab(const QString& caption, QWidget* parent = nullptr);
  const QString& caption() const { return caption_; }

  // Run each time the page is selected: dates, lists and numbers back to
  // their starting values.
  virtual void Init() {}
  // The page's report query and criteria line; none on a page without one,
  // or when a criterion is missing (the page has said so).
  virtual std::optional<documents::ReportQuery> QryDes() { return std::nullopt; }

  // Report buttons with the right that enables them (none: always enabled).
  struct Gated {
    QPushButton* button;
    std::optional<Right> right;
  };
  const std::vector<Gated>& buttons() const { return buttons_; }

 protected:
  // A button whose click runs `run` with the busy pointer and, on failure,
  // the error's text under "Error" (critical).
  QPushButton* addButton(const char* name, const char* caption, std::optional<Right> right,
                         std::function<void()> run);
  // An export button: no caption, the spreadsheet picture (36 by 36
  // pixels); with `run`, as addButton. Without one a click does nothing.
  QPushButton* addExcelButton(const char* name, std::function<void()> run = {});

 private:
  QString caption_;
  std::vector<Gated> buttons_;
};

// The one base of the report windows: pages on the tab control SST (a
// window of one page shows no tab bar), opened at a page by the main
// window's commands, report buttons enabled by the user's rights when the
// window loads.
class ReportWindow : public QWidget {
  Q_OBJECT
 public:
  ReportWindow(const char* name, const QString& caption, QWidget* parent = nullptr);

  QTabWidget* tabs() const { return SST; }
  ReportTab* tab(int index) const;
  ReportTab* currentTab() const;

  // Show, bring in front, select the requested page, and with "tabClick"
  // initialise it once more. A window opened at its current page
  // initialises that page.
  void Open(const OpenRequest& request);
  // The initialisation of the page now selected; the previous page is not
  // looked at.
  void SST_Click(int previousTab);

  // Runs a report action: the busy pointer meanwhile, any failure shown with
  // its text under "Error" (critical icon). False when it failed.
  static bool Run(const std::function<void()>& action);

 protected:
  void addTab(ReportTab* page);
  // A close mark "X" in a small frame of its own; a click closes the window.
  void addCloseMark();
  // Load: every page's buttons enabled by their rights.
  void ApplyRights();

 private:
  QTabWidget* SST;
  bool opened_ = false;
};

// The opener of a report window kept once: the open one (found by name) or
// a new one from `make`, then Open.
QWidget* OpenReportWindow(const OpenRequest& request, const std::function<ReportWindow*()>& make);
