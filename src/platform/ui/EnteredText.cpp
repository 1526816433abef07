#include "platform/ui/EnteredText.h"

#include <QLineEdit>
#include <QPointer>
#include <QValidator>

namespace {

// The box calls its validator after every change and shows the text the
// validator hands back, before anyone hears of the change. A change the
// user made leaves the box modified; setText clears that mark first, so the
// program's own text passes untouched.
class EnteredTextHolder : public QValidator {
 public:
  EnteredTextHolder(QLineEdit* box, TextKeeper keep) : QValidator(box), box_(box), keep_(std::move(keep)) {}

  State validate(QString& text, int& pos) const override {
    if (!box_ || !box_->isModified()) return Acceptable;
    const QString kept = keep_(text);
    if (kept != text) {
      pos = int(keep_(text.left(pos)).size());
      text = kept;
    }
    return Acceptable;
  }

 private:
  QPointer<QLineEdit> box_;
  TextKeeper keep_;
};

}  // namespace

void HoldEnteredText(QLineEdit* box, TextKeeper keep) {
  if (box->validator()) return;  // the box's own rule stands
  box->setValidator(new EnteredTextHolder(box, std::move(keep)));
}
