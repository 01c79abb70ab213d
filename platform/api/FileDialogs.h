#pragma once

#include <string>
#include <string_view>

#include "Component.h"

// The dialog in which the user picks a file to open or a name to save under: the desktop's own
// where it has one, else the toolkit's. It is modal to the window of the form that owns it.
// Every file dialog of the program starts in the folder the last one was closed in (the
// current folder at first).
class TFileDialog : public TComponent {
public:
    // Shows the dialog and waits for the user. True when a file was chosen, which FileName
    // then holds; false when the dialog was cancelled, and FileName is left as it was.
    bool Execute();

    // A UTF-8 path. Set before Execute, its name (not its folder) is offered in the dialog.
    const std::string& FileName() const { return fileName_; }
    void SetFileName(std::string value) { fileName_ = std::move(value); }
    // Pairs of a description and its patterns, all parted by '|', the patterns of a pair by
    // ';': "Образцы (*.rle *.cells)|*.rle;*.cells|Все файлы (*)|*". The dialog offers the
    // pairs in order and lists the files the first one matches. A description may end in its
    // patterns in brackets; the dialog shows the patterns it uses there. "" lists every file.
    const std::string& Filter() const { return filter_; }
    void SetFilter(std::string value) { filter_ = std::move(value); }
    // The dialog's caption; "" for the desktop's own ("Открыть", "Сохранить").
    const std::string& Title() const { return title_; }
    void SetTitle(std::string value) { title_ = std::move(value); }
    // The pair of Filter in force, from 1: set before Execute, the one the dialog offers first;
    // after it, the one the user chose. A name chosen without an extension gets the first
    // pattern's ("*.png" gives "png") where it names one, else DefaultExt.
    int FilterIndex() const { return filterIndex_; }
    void SetFilterIndex(int value) { filterIndex_ = value; }

protected:
    explicit TFileDialog(TComponent* Owner);
    ~TFileDialog() override;  // ended with Free()
    bool SetProperty(std::string_view name, const TLayoutValue& value) override;
    // A name to save under is asked for, else an existing file to open.
    virtual bool Saving() const = 0;
    // What a name chosen without an extension gets (without the dot); "" for none.
    virtual std::string_view AddedExtension() const { return {}; }

private:
    std::string fileName_;
    std::string filter_;
    std::string title_;
    int filterIndex_ = 1;
};

// Asks for an existing file to open.
class TOpenDialog : public TFileDialog {
public:
    static constexpr const char* KindName = "TOpenDialog";
    explicit TOpenDialog(TComponent* Owner) : TFileDialog(Owner) {}
    const char* ClassName() const override { return KindName; }

protected:
    ~TOpenDialog() override = default;  // ended with Free()
    bool Saving() const override { return false; }
};

// Asks for a name to save under. A name typed without an extension gets DefaultExt; a file
// that exists already is replaced only when the user confirms it, as the desktop asks.
class TSaveDialog : public TFileDialog {
public:
    static constexpr const char* KindName = "TSaveDialog";
    explicit TSaveDialog(TComponent* Owner) : TFileDialog(Owner) {}
    const char* ClassName() const override { return KindName; }

    // Without the dot: "rle". "" adds none.
    const std::string& DefaultExt() const { return defaultExt_; }
    void SetDefaultExt(std::string value) { defaultExt_ = std::move(value); }

protected:
    ~TSaveDialog() override = default;  // ended with Free()
    bool SetProperty(std::string_view name, const TLayoutValue& value) override;
    bool Saving() const override { return true; }
    std::string_view AddedExtension() const override { return defaultExt_; }

private:
    std::string defaultExt_;
};
