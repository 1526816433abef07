#pragma once
#include <QWidget>

class QTabWidget;
class QTimer;
class QGroupBox;

// "Options": the editor of the run's options (Opt()). It is loaded hidden at
// login and stays loaded; "Close" hides it. Every control shows and edits one
// option of the Options object, so changes take effect at once for every
// reader, saved or not; "&Save Settings" stores them.
class frmOptions : public QWidget {
  Q_OBJECT
 public:
  explicit frmOptions(QWidget* parent = nullptr);

  bool OptionsDirty() const { return dirty_; }
  QTabWidget* SST() const { return sst_; }
  QTimer* Timer1() const { return timer1_; }

  // Each time the window becomes the active child window.
  void Form_Activate();
  // Buttons.
  void Command1_Click();  // Close
  void Command2_Click();  // Set as Default
  bool Command3_Click();  // &Save Settings; false when a box refused its text
  void BrowsePicture(int infoRow);  // Command10 (5), Command4 (18), Command9 (24)
  // Paints the frame of "&Save Settings" red while there are unsaved changes.
  void Timer1_Timer();

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void Build();
  void ShowOptions();
  void ShowPictureLabels();
  void ShowStoredPicture(int infoRow, const char* image);
  void ShowSignature();
  void SetDirty() { dirty_ = true; }

  QTabWidget* sst_ = nullptr;
  QTimer* timer1_ = nullptr;
  QGroupBox* frame16_ = nullptr;
  bool dirty_ = false;
  bool showing_ = false;
};

// The window of the run's options, created (hidden) on first use.
frmOptions* OptionsWindow(bool create = true);
