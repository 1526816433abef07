#pragma once
#include <QFrame>
#include <vector>

class QLabel;

// A status bar of numbered panels (from 1), as the entry windows show item
// figures and key hints: each panel is a label named "Panel<n>" inside the
// bar, so tests and the theme loader find it. A click on a panel is told.
class PanelBar : public QFrame {
  Q_OBJECT
 public:
  PanelBar(const char* name, const QStringList& texts, QWidget* parent);
  int count() const { return int(panels_.size()); }
  QLabel* panel(int n) const;  // 1-based
  QString text(int n) const;
  void setText(int n, const QString& text);

 Q_SIGNALS:
  void clicked(int n);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::vector<QLabel*> panels_;
};
