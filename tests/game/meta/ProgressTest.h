// A clean start for tests of the player's progress: a key-value store and a writable folder of their own, a
// recording host bridge, the shipped tables read from the test configuration files, no remote data and an
// empty friends' score table.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "engine/io/FileUtils.h"
#include "engine/io/KeyValueStore.h"
#include "game/base/HostBridge.h"
#include "game/meta/HighScores.h"
#include "game/meta/PersistHelper.h"
#include "game/meta/RemoteData.h"
#include "game/social/CreditJournal.h"
#include "game/ui/HighScoresPanel.h"
#include "tests/engine/io/ScratchFolder.h"
#include "tests/game/base/RecordingHostBridge.h"

class ProgressTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        zen::KeyValueStore::resetShared(scratch.path("settings.sqlite"));
        CreditJournal::reset(scratch.path("credit-journal.sqlite"));
        zen::FileUtils::shared().setWritablePath(scratch.path("writable"));
        zen::FileUtils::shared().setSearchPaths({std::string(ZEN_FIXTURES_DIR) + "/config"});
        RemoteData::getInstance()->reset();
        HighScores::loadData();
        HighScoresPanel::clear();
        HostBridge::install(&host);
    }
    void TearDown() override
    {
        HostBridge::reset();
        HighScoresPanel::clear();
        HighScores::clear();
        RemoteData::getInstance()->reset();
        zen::FileUtils::shared().reset();
        CreditJournal::reset();
        zen::KeyValueStore::resetShared();
        PersistHelper::reset();
    }

    // The remote configuration saved by an earlier run.
    void saveRemoteData(const std::string& dictionaryBody)
    {
        scratch.write("writable/persistedRemoteData.plist",
                      "<plist version=\"1.0\"><dict>" + dictionaryBody + "</dict></plist>");
        RemoteData::getInstance()->reset();
    }

    zen::testing::ScratchFolder scratch;
    RecordingHostBridge host;
};
