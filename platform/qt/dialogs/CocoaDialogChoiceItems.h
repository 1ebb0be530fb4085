#pragma once
// Pop-up menus and combo boxes of a described dialog on Qt widgets; the rules
// every item follows are in platform/qt/dialogs/QtDialogItems.h.

#include "platform/qt/dialogs/CocoaDialogItem.h"

#include <memory>
#include <string>
#include <vector>

// Value: the 0-based entry, -1 for none. The entries are filled by the
// pop-up's wrapper; separators are entries that cannot be chosen.
class CocoaDialogPopUp final : public CocoaDialogItem {
public:
    CocoaDialogPopUp(CPDialogHost* controller, int index, int type, CPDialogContainer& container, const Rect& position);
    QComboBox* PopUpButton() const;
    void SetValue(long value) override;
    long GetValue() const override;
    int EntryCount() const override;
    void InsertEntry(int position, const std::string& title) override;
    void InsertSeparator(int position) override;
    void RemoveEntry(int position) override;
    void RemoveAllEntries() override;
    void SetEntryTitle(int position, const std::string& title) override;
    std::string EntryTitle(int position) const override;
    void SetEntryEnabled(int position, bool on) override;
    bool IsEntryEnabled(int position) const override;
    bool SettingValue() const { return mSettingValue; }

private:
    bool mSettingValue = false;
};

// An editable combo box showing 20 entries; a negative value selects the
// first entry.
class CocoaDialogComboBox final : public CocoaDialogItem {
public:
    CocoaDialogComboBox(CPDialogHost* controller, int index, int type, CPDialogContainer& container,
                        const Rect& position);
    QComboBox* ComboBox() const;
    void SetValue(long value) override;
    long GetValue() const override;
    void SetText(const std::string& text) override;
    std::string Text() const override;
    void SelectText() override;
    void GetSelection(int* start, int* end) const override;
    void SetSelection(int start, int end) override;
    void InsertText(const std::string& text) override;
    int EntryCount() const override;
    void InsertEntry(int position, const std::string& title) override;
    void RemoveEntry(int position) override;
    void RemoveAllEntries() override;
    void SetEntryTitle(int position, const std::string& title) override;
    std::string EntryTitle(int position) const override;
    bool SettingValue() const { return mSettingValue; }

    // As CocoaDialogEditField::KeyCommand, with the combo box's rules.
    bool KeyCommand(QKeyEvent& event);

private:
    bool mSettingValue = false;
};
