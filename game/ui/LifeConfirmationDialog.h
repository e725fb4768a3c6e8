// "You've used a life. Are you sure?": the confirmation the scene shows over the pause sheet before quitting
// or restarting an attempt that has cost a life. The quit and restart dialogs differ in their texts and in
// what their two buttons tell the scene.
#pragma once

#include <string>

#include "game/ui/BubbleDialog.h"

class LifeConfirmationDialog : public BubbleDialog {
public:
    static constexpr const char* kMessage = "You've used a life. Are you sure?";
    static constexpr float kMessageSize = 0.058f;

    void layoutDialog(int) override {}
    // Tells the scene first (it brings the pause sheet back), then closes.
    void tapCloseButton() override;

protected:
    LifeConfirmationDialog(std::string name, const std::string& title, const std::string& buttonName,
                           const std::string& buttonText);

    virtual void confirmed() = 0;
    virtual void closing() = 0;
};

class IQuitLevelDialog {
public:
    virtual void tapCloseOnQuitLevelDialog() = 0;
    virtual void tapQuitOnQuitLevelDialog() = 0;

protected:
    ~IQuitLevelDialog() = default;
};

class QuitLevelDialog : public LifeConfirmationDialog {
public:
    QuitLevelDialog();
    void setDelegate(IQuitLevelDialog* delegate) { delegate_ = delegate; }

private:
    // Dismissed first, then the scene leaves the level.
    void confirmed() override;
    void closing() override;

    IQuitLevelDialog* delegate_ = nullptr;
};

class IRestartLevelDialog {
public:
    virtual void tapCloseOnRestartLevelDialog() = 0;
    virtual void tapRestartOnRestartLevelDialog() = 0;

protected:
    ~IRestartLevelDialog() = default;
};

class RestartLevelDialog : public LifeConfirmationDialog {
public:
    RestartLevelDialog();
    void setDelegate(IRestartLevelDialog* delegate) { delegate_ = delegate; }

private:
    // Only tells the scene: its restart dismisses every dialog.
    void confirmed() override;
    void closing() override;

    IRestartLevelDialog* delegate_ = nullptr;
};
