// The help viewer: short HTML pages shown in named viewer windows ("main", "proc", "ref"), one
// window per name, reused while it is open; each window also searches the pages of its folder.
// Qt-free: the viewer on QTextBrowser lives in platform/qt, the recording one here serves tests.
#pragma once

#include <string>
#include <vector>

class HelpViewer {
public:
    virtual ~HelpViewer() = default;
    // Opens the page (a full path) in the named window, raising the window. A page that is
    // missing is the viewer's to report, in the window.
    virtual void ShowPage(const std::string& window, const std::string& page) = 0;
    // Closes the named window; nothing when it is not open.
    virtual void CloseWindow(const std::string& window) = 0;
};

// The installed viewer; until one is installed every call is error 91.
HelpViewer& Help();
void SetHelp(HelpViewer* viewer);

// Records every request, for tests: ("show", window, page) and ("close", window, "").
class RecordingHelpViewer : public HelpViewer {
public:
    struct Request {
        std::string Kind, Window, Target;
        bool operator==(const Request&) const = default;
    };
    void ShowPage(const std::string& window, const std::string& page) override {
        Requests.push_back({"show", window, page});
    }
    void CloseWindow(const std::string& window) override { Requests.push_back({"close", window, ""}); }
    std::vector<Request> Requests;
};
