/*
 * Builds a small sheet with a fixed title, one message label and an OKAY button that dismisses it.
 * Both public setters choose among three fixed texts and go through showMessage, which also refits
 * the label. The constructor starts on the locked text, so a caller needs a setter only for the
 * other two.
 */
#include "game/ui/LevelLockedDialog.h"

#include "game/ui/DialogStyle.h"

LevelLockedDialog::LevelLockedDialog() : BubbleDialog(Small, "LevelLockedDialog")
{
    const zen::Size size = getContentSize();
    const float w = size.width;
    const float h = size.height;
    zen::Ref<zen::SystemLabel> title = DialogStyle::systemLabel("LEVEL LOCKED", 0.075f * w);
    title->setPosition(0, h / 2 - 1.6f * title->getContentSize().height);
    addChild(title);
    message_ = DialogStyle::systemLabel(kLockedText, 0.064f * w);
    message_->setPosition(0, 0.02f * h);
    addChild(message_);
    setLabelString(false);
    if (zen::MenuItem* okay = addButton("okay", DialogStyle::kSmallButtonUp, DialogStyle::kSmallButtonDown, {},
                                        [this] { dismissDialog(); })) {
        okay->setPosition(0, -h / 2 + 0.8f * okay->getContentSize().height);
        DialogStyle::addLabel(okay, "OKAY", DialogStyle::kTealFont, 0.8f);
    }
}

void LevelLockedDialog::setLabelString(bool beyondLastLevel)
{
    showMessage(beyondLastLevel ? kComingSoonText : kLockedText);
}

void LevelLockedDialog::setNotLoaded()
{
    showMessage(kNotLoadedText);
}

void LevelLockedDialog::showMessage(const char* text)
{
    message_->setString(text);
    // The scale fitted to the previous text is dropped first, so each text is fitted from full
    // size.
    message_->setScale(1);
    DialogStyle::fitWidth(message_.get(), 0.86f * getContentSize().width);
}
