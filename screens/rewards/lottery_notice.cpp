/*
 * Sets the dialog's type, attaches it and then shows it; null comes back without a parent or a
 * dialog.
 */
#include "screens/rewards/lottery_notice.h"

#include "screens/dialogs/ui_dialog_layer.h"

eng::Node* showLotteryNotice(eng::Node* parent, int type) {
    if (!parent) return nullptr;
    UIDialogLayer* dialog = UIDialogLayer::create();
    if (!dialog) return nullptr;
    dialog->SetDialogType(type);
    parent->addChild(dialog, 50);
    dialog->ShowDialog();
    return dialog;
}
