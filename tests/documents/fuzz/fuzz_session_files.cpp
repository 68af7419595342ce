// Fuzzes the whole session file reader over a working database: any document must read, fail with
// its message or be cancelled, never crash. A read that does not finish leaves the session and the
// feed lists as they were; a session that was read must save and read back. Each read starts from
// the same new session, made once and set up again from its copy, and its rows are taken back
// when it is done.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "documents/doc_stream.h"
#include "documents/feed_update_window.h"
#include "documents/session_file.h"
#include "fuzz_database.h"
#include "platform/bounded_array.h"
#include "records/globals.h"
#include "store/session_lifecycle.h"

namespace {

// Takes the feeds as they are.
class AcceptingWindow : public FeedUpdateWindow {
public:
    bool CanUpdate() const override { return true; }
    FeedUpdateAnswer UpdateFeeds(const FeedUpdateRequest&) override { return kFeedsUpdated; }
};

// The records a new session sets up, and those a read fills, as NewSession left them: set up again
// from this copy before each read instead of loading the template's rows anew.
class NewSessionCopy {
public:
    NewSessionCopy() {
        NewSession();
        g::CurrentSession.Name = "Fuzz";
        session_ = g::CurrentSession;
        templateSession_ = g::TemplateSession;
        animal_ = g::Animal;
        management_ = g::Management;
        environment_ = g::Environment;
        userParameters_ = g::UserParameters;
        dietResult_ = g::DietResult;
        farmInfo_ = g::FarmInfo;
        milkEfficiencySets_ = g::MilkEfficiencySets;
        optimizerSettings_ = g::OptimizerSettings;
        feedResults_ = g::FeedResults;
        rationBank_ = g::RationBank;
        feedingSheet_ = g::FeedingSheet;
        batchMixSheet_ = g::BatchMixSheet;
        feedbanks_ = g::Feedbanks.UBound();
        mixes_ = g::IngMixBanks.UBound();
    }

    // The session as new; what a read brought into the feed lists goes.
    void SetUp() const {
        g::CurrentSession = session_;
        g::TemplateSession = templateSession_;
        g::Animal = animal_;
        g::Management = management_;
        g::Environment = environment_;
        g::UserParameters = userParameters_;
        g::DietResult = dietResult_;
        g::FarmInfo = farmInfo_;
        g::MilkEfficiencySets = milkEfficiencySets_;
        g::OptimizerSettings = optimizerSettings_;
        g::FeedResults = feedResults_;
        g::RationBank = rationBank_;
        g::FeedingSheet = feedingSheet_;
        g::BatchMixSheet = batchMixSheet_;
        g::Feedbanks.ReDimPreserve(feedbanks_);
        g::IngMixBanks.ReDimPreserve(mixes_);
    }

    // True while the session and the feed lists are as SetUp left them.
    bool Unchanged() const {
        return g::CurrentSession == session_ && g::Feedbanks.UBound() == feedbanks_ &&
               g::IngMixBanks.UBound() == mixes_;
    }

private:
    SessionInfo session_, templateSession_;
    Animal animal_;
    Management management_;
    Environment environment_;
    UserParameters userParameters_;
    DietResult dietResult_;
    FarmInfo farmInfo_;
    MilkEfficiencySets milkEfficiencySets_;
    OptimizerSettings optimizerSettings_;
    BoundedArray<FeedResult> feedResults_;
    FeedBank rationBank_;
    BatchSheet feedingSheet_, batchMixSheet_;
    int feedbanks_ = 0;
    int mixes_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string& folder = fuzzing::WorkingDatabaseFolder();
    static const NewSessionCopy newSession;
    static AcceptingWindow window;
    SetfrmUpdFeeds(&window);
    const std::string path = folder + "written.ssn";
    {
        const fuzzing::InputRows rows;
        newSession.SetUp();
        const fuzzing::InputDocument input(data, size);
        if (ReadSessionFile(0) != 1) {
            if (!newSession.Unchanged()) std::abort();
            return 0;
        }
        // What was read is a session: it must make a file that reads. Written straight to the
        // scratch file: saving through a partial file is the safe-writing tests' business.
        g::DocStream.OpenForWriting(path);
        WriteSessionDocument();
        g::DocStream.Close();
    }
    const fuzzing::InputRows rows;
    newSession.SetUp();
    g::DocStream.OpenForReading(path);
    if (ReadSessionFile(0) != 1) std::abort();
    // Closed now rather than by the next input: libFuzzer counted the open stream as an
    // allocation without its free and ran every session that read a second time to look for a leak.
    g::DocStream.Close();
    newSession.SetUp();
    return 0;
}
