// The store on a disk of its own, 1 MiB of memory: read-only, full at start, full while the
// game plays. Mounting needs the right to; where it is missing the tests say so and skip.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "PrefStoreTestSupport.h"
#include "engine/Prefs.h"
#include "engine/SqlitePrefBackend.h"

namespace {

namespace fs = std::filesystem;
using pref_store_test::goodSaveValues;
using pref_store_test::sideFile;

constexpr const char* kSize = "size=1m";

// A tmpfs mounted for one test, gone with it.
class SmallDisk {
public:
    explicit SmallDisk(fs::path where) : where_(std::move(where)) {
        fs::create_directories(where_);
        if (mount("tmpfs", where_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, kSize) != 0) {
            why_ = std::strerror(errno);
            return;
        }
        mounted_ = true;
    }
    ~SmallDisk() {
        if (mounted_) umount2(where_.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& why() const { return why_; }
    const fs::path& path() const { return where_; }

    bool makeReadOnly() {
        return mount("tmpfs", where_.c_str(), "tmpfs",
                     MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, kSize) == 0;
    }
    // Takes every byte left, down to the last block.
    void fill() {
        std::ofstream filler(where_ / "filler", std::ios::binary | std::ios::app);
        for (size_t chunk : {size_t(65536), size_t(4096), size_t(512), size_t(1)}) {
            const std::string bytes(chunk, '\xee');
            while (filler.write(bytes.data(), bytes.size()) && filler.flush()) {
            }
            filler.clear();
        }
    }
    void free() { fs::remove(where_ / "filler"); }

private:
    fs::path where_;
    bool mounted_ = false;
    std::string why_;
};

class PrefStoreOnASmallDisk : public pref_store_test::SqlitePrefStore {
protected:
    void SetUp() override {
        SqlitePrefStore::SetUp();
        folder_ = root_ / "disk" / "save";
        file_ = folder_ / engine::SqlitePrefBackend::kFileName;
    }
};

#define MOUNT_OR_SKIP(disk)                                                            \
    do {                                                                               \
        if (!(disk).mounted()) {                                                       \
            GTEST_SKIP() << "a tmpfs cannot be mounted here (" << (disk).why()         \
                         << "); the store on a small or read-only disk goes untested"; \
        }                                                                              \
    } while (false)

TEST_F(PrefStoreOnASmallDisk, AReadOnlyDiskStillGivesTheGameItsSave) {
    struct Case {
        const char* name;
        bool crashedWithAJournal;  // the last run died: its last frames are in the journal
    };
    for (const Case& c : {Case{"a save closed cleanly", false},
                          Case{"a save whose last frames are only in its journal", true}}) {
        SCOPED_TRACE(c.name);
        SmallDisk disk(root_ / "disk");
        MOUNT_OR_SKIP(disk);
        warnings_.clear();
        writeGoodSave();
        if (c.crashedWithAJournal) {
            const pid_t child = fork();
            if (child == 0) {
                auto backend = engine::SqlitePrefBackend::open(folder_, {});
                engine::Prefs prefs(std::move(backend));
                prefs.SetInt("Crashed", 1);
                prefs.commitFrame();
                _exit(0);  // no close: the journal stays as a crash leaves it
            }
            waitpid(child, nullptr, 0);
            ASSERT_TRUE(fs::exists(sideFile(file_, "-wal")));
        }
        ASSERT_TRUE(disk.makeReadOnly());
        warnings_.clear();

        auto prefs = openPrefs();
        EXPECT_TRUE(inMemory(*prefs));
        expectGoodSave(*prefs);
        if (c.crashedWithAJournal) {
            EXPECT_EQ(prefs->GetInt("Crashed"), 1);
        }
        EXPECT_TRUE(warned("kept in memory only")) << allWarnings();
        EXPECT_TRUE(warned(file_.string())) << allWarnings();
        prefs->SetInt("Cash", 1050);
        prefs->flush();
        EXPECT_EQ(prefs->GetInt("Cash"), 1050);
    }
}

TEST_F(PrefStoreOnASmallDisk, ADiskFullAtStartStillGivesTheGameItsSave) {
    SmallDisk disk(root_ / "disk");
    MOUNT_OR_SKIP(disk);
    writeGoodSave();
    const std::string saved = pref_store_test::readBytes(file_);
    disk.fill();

    {
        auto prefs = openPrefs();
        expectGoodSave(*prefs);
        EXPECT_FALSE(warnings_.empty()) << "a store that cannot save says so";
        prefs->SetInt("Cash", 1050);
        prefs->flush();
        EXPECT_EQ(prefs->GetInt("Cash"), 1050);
    }
    EXPECT_TRUE(brokenFiles().empty());
    disk.free();
    warnings_.clear();
    auto reopened = openPrefs();
    ASSERT_NE(onDisk(*reopened), nullptr) << allWarnings();
    EXPECT_EQ(reopened->GetInt("Level"), goodSaveValues().at("Level"));
    EXPECT_TRUE(warnings_.empty()) << allWarnings();
}

TEST_F(PrefStoreOnASmallDisk, AFullDiskDelaysSavingAndSavingResumesWhenSpaceReturns) {
    SmallDisk disk(root_ / "disk");
    MOUNT_OR_SKIP(disk);
    auto prefs = openPrefs();
    ASSERT_NE(onDisk(*prefs), nullptr) << allWarnings();

    // A long session of kills: the journal must not eat the disk.
    for (int frame = 1; frame <= 3000; ++frame) {
        prefs->SetInt("Cash", frame * 150);
        prefs->commitFrame();
    }
    EXPECT_TRUE(warnings_.empty()) << allWarnings();
    EXPECT_LT(fs::file_size(sideFile(file_, "-wal")), 256u * 1024u) << "the journal keeps growing";

    // Something else takes the disk: frames that need more room wait in memory.
    disk.fill();
    std::vector<std::string> keys;
    for (int i = 0; i < 300; ++i)
        keys.push_back("a key long enough to need new pages of its own, number " +
                       std::to_string(i));
    for (const auto& key : keys)
        prefs->SetInt(key, 7);
    prefs->commitFrame();
    for (int frame = 0; frame < 5; ++frame)
        prefs->commitFrame();
    EXPECT_EQ(warnings_.size(), 1u) << allWarnings();
    EXPECT_TRUE(warned("could not save")) << allWarnings();

    // Room again: the next frame saves what waited, though it changes nothing itself.
    disk.free();
    prefs->commitFrame();
    EXPECT_TRUE(warned("saving again")) << allWarnings();

    // Full once more as the game quits: the closing flush fails without losing a frame.
    prefs->SetInt("Level", 9);
    prefs->commitFrame();
    disk.fill();
    prefs->flush();
    prefs.reset();
    disk.free();

    warnings_.clear();
    auto reopened = openPrefs();
    ASSERT_NE(onDisk(*reopened), nullptr) << allWarnings();
    EXPECT_EQ(reopened->GetInt("Cash"), 3000 * 150);
    EXPECT_EQ(reopened->GetInt("Level"), 9);
    for (const auto& key : keys)
        EXPECT_EQ(reopened->GetInt(key), 7) << key;
    EXPECT_TRUE(warnings_.empty()) << allWarnings();
    EXPECT_TRUE(brokenFiles().empty());
}

}  // namespace
