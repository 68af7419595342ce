// What the fuzz targets share: boxes answered at once with their first button and nothing kept,
// the document messages without a dictionary, the input read in place, and a scratch file for
// writing back what was read.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "documents/doc_stream.h"
#include "documents/document_messages.h"
#include "documents/document_windows.h"
#include "documents/documents_layer.h"
#include "model/model_layer.h"
#include "model/window_broadcast.h"
#include "platform/ui_services.h"

namespace fuzzing {

class SilentUI : public ui::UIServices {
public:
    int MsgBox(const std::string&, int style, const std::string&) override {
        const int buttons = style & ui::kButtonsMask;
        return buttons == ui::MsgYesNo || buttons == ui::MsgYesNoCancel ? ui::AnswerYes : ui::AnswerOK;
    }
    std::string InputBox(const std::string&, const std::string&, const std::string&) override { return ""; }
    ui::FileDialogResult ShowOpen(const ui::FileDialogRequest&) override { return {}; }
    ui::FileDialogResult ShowSave(const ui::FileDialogRequest&) override { return {}; }
    bool ShowColor(uint32_t&) override { return false; }
    bool ShowFont(ui::FontChoice&) override { return false; }
    std::string BrowseForFolder(const std::string&, const std::string&) override { return ""; }
};

inline void Prepare() {
    static SilentUI silent;
    ui::SetUI(&silent);
    // The model's and the documents' procedures as the program installs them (a new session's
    // default gain, the library synchronisation), and no window loaded, as in a program that has
    // not shown one yet.
    InstallModelProcedures();
    InstallDocumentsProcedures();
    static NoWindowsLoaded windows;
    SetWindows(&windows);
    static NoDocumentWindows documentWindows;
    SetDocWindows(&documentWindows);
    for (int i = 0; i <= g::FileMessages.UBound(); ++i) {
        g::FileMessages(i) = "Document message " + std::to_string(i);
        g::FileTitles(i) = "Title " + std::to_string(i);
    }
}

// The fuzzer's input as the document being read, in place: it lives as long as the call, and a
// read past its end is the sanitizer's to report.
class InputSource : public DocSource {
public:
    InputSource(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    std::size_t ReadAt(std::uint64_t offset, char* buffer, std::size_t size) override {
        if (offset >= size_) return 0;
        const std::size_t n = std::min<std::size_t>(size, size_ - static_cast<std::size_t>(offset));
        std::memcpy(buffer, data_ + offset, n);
        return n;
    }

private:
    const uint8_t* data_;
    std::size_t size_;
};

// The input open on the document stream for one call; the stream is closed when the call ends, so
// it never holds an input libFuzzer has let go.
class InputDocument {
public:
    InputDocument(const uint8_t* data, std::size_t size) {
        g::DocStream.OpenSource(std::make_unique<InputSource>(data, size));
    }
    ~InputDocument() { g::DocStream.Close(); }
    InputDocument(const InputDocument&) = delete;
    InputDocument& operator=(const InputDocument&) = delete;
};

// The process's number, always ten digits wide: the paths made with it are as long in every run, so
// the readers that see them take the same paths and a run from a fixed seed tries the same inputs.
inline std::string ProcessTag() {
    std::string tag = std::to_string(::getpid());
    return std::string(tag.size() < 10 ? 10 - tag.size() : 0, '0') + tag;
}

// A file of this process's own for writing back, in memory where the system offers it; gone when
// the process ends.
class ScratchFile {
public:
    explicit ScratchFile(const char* name) {
        const char* folder = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm/" : "/tmp/";
        path_ = folder + std::string("kestrova-fuzz-") + ProcessTag() + "-" + name;
    }
    ~ScratchFile() { ::unlink(path_.c_str()); }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

}  // namespace fuzzing
