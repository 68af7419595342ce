#include "documents/document_windows.h"

namespace {

class NoWindows : public DocumentWindows {
public:
    std::string LastFolderUsed(const std::string&) override { return ""; }
    void SetLastFolderUsed(const std::string&, const std::string&) override {}
    std::vector<std::string> SaveMenuCaptions(const std::string&) override { return {}; }
    void SetSaveMenuCaption(const std::string&, int, const std::string&) override {}
    void EnableSessionSave() override {}
    void SetRationCaption(const std::string&) override {}
    void SessionSaved() override {}
    void ShowHelp(const std::string&) override {}
    ExportWindow FindExportWindow(const std::string&) override { return {}; }
    void PreviewPrintToFile(const std::string&, const std::string&) override {}
    void UnloadPreview() override {}
};

NoWindows none;
DocumentWindows* current = &none;

}  // namespace

DocumentWindows& DocWindows() {
    return *current;
}

void SetDocumentWindows(DocumentWindows* windows) {
    current = windows ? windows : &none;
}
