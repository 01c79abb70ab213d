#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Control.h"

class TPublishTable;

enum TPosition { poDesigned, poScreenCenter };

// A top-level window. A form's kind publishes its members and handlers and hands over its
// layout; Load builds the components from it and then reports OnCreate.
class TForm : public TControl {
public:
    static constexpr const char* KindName = "TForm";
    explicit TForm(TComponent* Owner);
    const char* ClassName() const override { return KindName; }

    std::string Caption() const;
    void SetCaption(const std::string& value);
    int ClientWidth() const { return Width(); }
    int ClientHeight() const { return Height(); }
    void SetClientWidth(int value) { SetWidth(value); }
    void SetClientHeight(int value) { SetHeight(value); }
    // The least client size the user can resize the window to; 0 for no limit.
    int MinClientWidth() const;
    int MinClientHeight() const;
    void SetMinClientWidth(int value);
    void SetMinClientHeight(int value);
    TPosition Position() const { return position_; }
    void SetPosition(TPosition value) { position_ = value; }

    TNotifyEvent OnCreate() const { return onCreate_; }
    void SetOnCreate(TNotifyEvent handler) { onCreate_ = std::move(handler); }
    // Window-wide keys: Ctrl+Z undoes, Ctrl+Shift+Z and Ctrl+Y redo. A focused text edit keeps
    // them for its own text.
    TNotifyEvent OnUndo() const { return onUndo_; }
    void SetOnUndo(TNotifyEvent handler) { onUndo_ = std::move(handler); }
    TNotifyEvent OnRedo() const { return onRedo_; }
    void SetOnRedo(TNotifyEvent handler) { onRedo_ = std::move(handler); }
    // Window-wide keys, focused text edit or not: Ctrl+O opens, Ctrl+S saves, Ctrl+Shift+S
    // saves an animation.
    TNotifyEvent OnOpen() const { return onOpen_; }
    void SetOnOpen(TNotifyEvent handler) { onOpen_ = std::move(handler); }
    TNotifyEvent OnSave() const { return onSave_; }
    void SetOnSave(TNotifyEvent handler) { onSave_ = std::move(handler); }
    TNotifyEvent OnSaveAnimation() const { return onSaveAnimation_; }
    void SetOnSaveAnimation(TNotifyEvent handler) { onSaveAnimation_ = std::move(handler); }
    // Window-wide keys, focused text edit or not: Ctrl+Plus and Ctrl+= zoom in, Ctrl+Minus
    // out, Ctrl+0 back to the designed size.
    TNotifyEvent OnZoomIn() const { return onZoomIn_; }
    void SetOnZoomIn(TNotifyEvent handler) { onZoomIn_ = std::move(handler); }
    TNotifyEvent OnZoomOut() const { return onZoomOut_; }
    void SetOnZoomOut(TNotifyEvent handler) { onZoomOut_ = std::move(handler); }
    TNotifyEvent OnZoomReset() const { return onZoomReset_; }
    void SetOnZoomReset(TNotifyEvent handler) { onZoomReset_ = std::move(handler); }
    // A window-wide key, focused text edit or not: Ctrl+L opens the pattern library.
    TNotifyEvent OnLibrary() const { return onLibrary_; }
    void SetOnLibrary(TNotifyEvent handler) { onLibrary_ = std::move(handler); }
    // The window has closed, by Close, Escape in a modal form or the window manager.
    TNotifyEvent OnClose() const { return onClose_; }
    void SetOnClose(TNotifyEvent handler) { onClose_ = std::move(handler); }

    // Reads the layout and reports OnCreate; ELayoutError on a broken layout.
    void Load();
    // Shows the window where Position says, with the focus on the first control in tab order.
    void Show();
    // Shows the form as a dialog over the active window, which takes no input until it closes;
    // Escape closes it. Returns at once: OnClose tells when it has closed.
    void ShowModal();
    bool Showing() const;
    void Close();

    // The controls Tab visits, in order.
    std::vector<TControl*> TabOrderList() const;
    TControl* ActiveControl() const;

protected:
    ~TForm() override;  // ended with Free()
    virtual void Publish(TPublishTable& table);
    virtual std::string_view LayoutText() const { return {}; }
    virtual std::string LayoutSourceName() const { return "layout"; }

    bool SetProperty(std::string_view name, const TLayoutValue& value) override;
    bool SetEvent(std::string_view name, const THandler& handler) override;
    void ApplyColor(TColor) override;

private:
    friend class TFormWidget;
    void WindowResized(int width, int height);
    void FinishLayout();
    void AddHistoryKeys();
    void AddWindowKeys();
    void Closed() { Raise(onClose_, this); }

    TPosition position_ = poDesigned;
    TNotifyEvent onCreate_;
    TNotifyEvent onUndo_;
    TNotifyEvent onRedo_;
    TNotifyEvent onOpen_;
    TNotifyEvent onSave_;
    TNotifyEvent onSaveAnimation_;
    TNotifyEvent onZoomIn_;
    TNotifyEvent onZoomOut_;
    TNotifyEvent onZoomReset_;
    TNotifyEvent onLibrary_;
    TNotifyEvent onClose_;
};
