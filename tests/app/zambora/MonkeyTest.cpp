// A seeded monkey on the real game: the bot's shots, taps (mostly on what the driver's targets offer, sometimes
// anywhere), drags,
// back keys, background and foreground, wall-clock jumps; after every frame the dialog stack, the pause and pan
// buttons and the balances are checked. A small sample runs here; MONKEY_SEEDS and MONKEY_FRAMES make it long
// (scripts/monkey runs it so under the sanitizers).
#include <cstdlib>
#include <deque>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "game/meta/BalanceLedger.h"
#include "game/meta/PersistKeys.h"
#include "game/meta/StoredNumber.h"
#include "game/scene/GameScene.h"
#include "game/ui/BubbleDialog.h"
#include "tests/app/zambora/GameRun.h"

using namespace zen;

namespace {

// Unset, non-numeric, zero and negative values all end in the fallback, since atoi gives 0 for
// text without a leading number; "0" therefore can't switch the run off.
int environmentNumber(const char* name, int fallback)
{
    const char* text = std::getenv(name);
    const int value = text ? std::atoi(text) : 0;
    return value > 0 ? value : fallback;
}

// Walks the tree depth first, a parent before its children, and goes on below a dialog, so nested
// ones are found too. The node must not be null, and the pointers are borrowed: use them before
// the tree changes.
void collectDialogs(Node* node, std::vector<BubbleDialog*>& dialogs)
{
    if (auto* dialog = dynamic_cast<BubbleDialog*>(node)) {
        dialogs.push_back(dialog);
    }
    for (const Ref<Node>& child : node->getChildren()) {
        collectDialogs(child.get(), dialogs);
    }
}

// The keys must be the ones the ledger's entries carry, because checkBalances compares this whole
// map with the expected one.
std::map<std::string, std::int64_t> balances()
{
    std::map<std::string, std::int64_t> values;
    for (const char* key : {PersistKeys::kCoinCount, PersistKeys::kPearlCount, PersistKeys::kEnergyCount}) {
        values[key] = StoredNumber::readCount(key);
    }
    // Counts through the enum, so the boost types from AimLine to KarlBoom have to stay
    // contiguous.
    for (int type = BubbleGrid::AimLine; type <= BubbleGrid::KarlBoom; ++type) {
        const std::string key = BoostInventory::persistKey(static_cast<BubbleGrid::BubbleType>(type));
        values[key] = StoredNumber::readCount(key);
    }
    return values;
}

class MonkeyTest : public zen::testing::GameRun {
protected:
    struct Touch {
        TouchPhase phase;
        Vec2 at;
    };

    // Also called by hand between seeds, so it runs several times on one fixture object.
    void TearDown() override
    {
        BalanceLedger::reset();
        GameRun::TearDown();
    }

    Vec2 anywhere()
    {
        const Size visible = Director::shared().getVisibleSize();
        const Vec2 origin = Director::shared().getVisibleOrigin();
        // Braces evaluate left to right, so x is drawn before y with every compiler and a seed
        // replays the same points.
        return {origin.x + float(monkey->nextUnit()) * visible.width,
                origin.y + float(monkey->nextUnit()) * visible.height};
    }

    // The two phases reach the game on successive frames, as act() sends one queued touch per
    // call.
    void queueTap(Vec2 at)
    {
        touches.push_back({TouchPhase::Began, at});
        touches.push_back({TouchPhase::Ended, at});
    }

    // One thing a player might do, or nothing; what it names goes into the trail for a failure's message.
    void act()
    {
        // A started gesture is played out before anything new is chosen, so neither a new move nor
        // the background cuts into it. These frames draw no random number.
        if (!touches.empty()) {
            const Touch touch = touches.front();
            touches.pop_front();
            Director::shared().getInputQueue().pushTouch(touch.phase, 1, touch.at);
            return;
        }
        if (inBackground) {
            // On average one frame in 30 brings the game back, and half of those returns move the
            // clock first, so that the game wakes to a time already changed.
            if (monkey->below(30) == 0) {
                if (monkey->below(2) == 0) {
                    const double away = 1 + monkey->below(200'000);
                    clock->moveWallClock(away);
                    note("clock +" + std::to_string(static_cast<long long>(away)));
                }
                inBackground = false;
                application->applicationWillEnterForeground();
                note("foreground");
            }
            return;
        }
        // In play, mostly a shot as the driver's bot aims it, so that levels get won and lost too.
        const AutoplayMove move = game.nextAutoplayMove();
        // With a dialog up the bot gives way, leaving the dialog to the random moves below.
        const bool botMoves = (move.kind == AutoplayMove::Kind::Tap || move.kind == AutoplayMove::Kind::Shoot) &&
                              !BubbleDialog::dialogIsUp();
        // Drawn even when the bot then moves. Otherwise, out of 1000: 160 tap a target, 15 tap
        // anywhere, 10 drag, 8 press back, 3 go to the background, 2 move the clock, and the
        // remaining 802 do nothing.
        const std::uint32_t roll = monkey->below(1000);
        if (botMoves && monkey->below(4) != 0) {
            if (move.kind == AutoplayMove::Kind::Tap) {
                note("bot tap");
                queueTap(move.at);
            } else if (move.kind == AutoplayMove::Kind::Shoot) {
                note("bot shot");
                touches.push_back({TouchPhase::Began, move.at});
                // Four moves on the same spot hold the aim, so a shot takes six frames from press
                // to release.
                touches.insert(touches.end(), 4, {TouchPhase::Moved, move.at});
                touches.push_back({TouchPhase::Ended, move.at});
            }
        } else if (roll < 160) {
            std::vector<ScriptTarget> targets;
            game.appendTargets(targets);
            if (!targets.empty()) {
                const ScriptTarget& target = targets[monkey->below(static_cast<std::uint32_t>(targets.size()))];
                note("tap-target " + target.id);
                queueTap(target.centre);
            }
        } else if (roll < 175) {
            note("tap");
            queueTap(anywhere());
        } else if (roll < 185) {
            const Vec2 from = anywhere();
            const Vec2 to = anywhere();
            // From 2 to 11 steps. With 4, the moves land at a quarter, half, three quarters and
            // the full way, so the last one is already at the release point.
            const int steps = 2 + static_cast<int>(monkey->below(10));
            note("drag");
            touches.push_back({TouchPhase::Began, from});
            for (int i = 1; i <= steps; ++i) {
                touches.push_back({TouchPhase::Moved, from + (to - from) * (float(i) / float(steps))});
            }
            touches.push_back({TouchPhase::Ended, to});
        } else if (roll < 193) {
            note("back");
            // Press and release go in together before the next frame, unlike touches, which are
            // spread over frames.
            Director::shared().getInputQueue().pushKey(KeyCode::Back, true);
            Director::shared().getInputQueue().pushKey(KeyCode::Back, false);
        } else if (roll < 196) {
            note("background");
            inBackground = true;
            application->applicationDidEnterBackground();
        } else if (roll < 198) {
            const double jump = 1 + monkey->below(20'000);
            // The clock jumps here with the game in front, without any background or foreground
            // call.
            clock->moveWallClock(jump);
            note("clock +" + std::to_string(static_cast<long long>(jump)));
        }
    }

    void note(const std::string& what)
    {
        // Idle frames leave no entry, so the twelve kept moves can span far more than twelve
        // frames; the frame number shows the gaps.
        trail.push_back(std::to_string(Director::shared().getTotalFrames()) + " " + what);
        if (trail.size() > 12) {
            trail.pop_front();
        }
    }

    std::string trailText() const
    {
        std::string text = "seed " + std::to_string(seed) + ", last moves:";
        for (const std::string& move : trail) {
            text += "\n  " + move;
        }
        return text;
    }

    // An ASSERT here leaves only this method; runMonkey stops through its ASSERT_NO_FATAL_FAILURE
    // wrapper.
    void checkDialogs()
    {
        std::vector<BubbleDialog*> dialogs;
        collectDialogs(Director::shared().getRunningScene(), dialogs);
        const Size visible = Director::shared().getVisibleSize();
        const Vec2 origin = Director::shared().getVisibleOrigin();
        const Rect screen(origin.x, origin.y, visible.width, visible.height);
        for (BubbleDialog* dialog : dialogs) {
            const std::string& name = dialog->getDialogName();
            if (dialog->isPresented()) {
                // The position is in the parent's space, so the parent converts it, not the
                // dialog.
                const Vec2 centre = dialog->getParent()->convertToWorldSpace(dialog->getPosition());
                ASSERT_TRUE(screen.containsPoint(centre)) << name << " is stacked off screen; " << trailText();
                if (dialog->isTopDialog()) {
                    ASSERT_TRUE(dialog->isVisibleWithAncestors()) << name << " is the top but hidden; " << trailText();
                } else {
                    ASSERT_FALSE(dialog->acceptsTouches()) << name << " is covered but takes taps; " << trailText();
                }
            } else {
                ASSERT_FALSE(dialog->acceptsTouches()) << name << " is not stacked but takes taps; " << trailText();
                // A dialog off the stack may still be seen while its hide action runs, but must
                // refuse touches from the start.
                const bool leaving = dialog->getActionByTag(BubbleDialog::kHideActionTag) != nullptr;
                ASSERT_TRUE(leaving || !dialog->isVisibleWithAncestors())
                    << name << " is visible outside the stack; " << trailText();
            }
        }
    }

    // With a dialog up both buttons must be hidden. Without one, only the pause button is checked,
    // and only on the level screen outside a fade.
    void checkButtons()
    {
        GameScene* scene = GameScene::instance();
        if (!scene) {
            return;
        }
        const bool pause = scene->getPauseButton()->isVisibleWithAncestors();
        const bool pan = scene->getPanButton()->isVisibleWithAncestors();
        if (BubbleDialog::dialogIsUp()) {
            ASSERT_FALSE(pause) << "the pause button shows over " << BubbleDialog::topDialog()->getDialogName() << "; "
                                << trailText();
            ASSERT_FALSE(pan) << "the pan button shows over " << BubbleDialog::topDialog()->getDialogName() << "; "
                              << trailText();
        } else if (scene->getScreen() == GameScene::Screen::Level && !scene->isFading()) {
            // A won or lost level waits a moment for its dialogs with nothing left to pause.
            ASSERT_EQ(pause, scene->isLevelInPlay())
                << (pause ? "the pause button shows over a level no longer in play; "
                          : "no dialog is up in a level in play but the pause button is hidden; ")
                << trailText();
        }
    }

    // Replays the ledger over the expected values. With 50 expected, entries 50 to 40 and 40 to 60
    // pass and the store must then hold 60; an unrecorded change to 45 fails at the next entry's
    // "before", or at the final comparison if no entry follows.
    void checkBalances()
    {
        for (const BalanceLedger::Entry& entry : BalanceLedger::take()) {
            ASSERT_EQ(entry.before, expected[entry.key])
                << "balance " << entry.key << " changed unrecorded before a charge or credit; " << trailText();
            expected[entry.key] = entry.after;
        }
        ASSERT_EQ(balances(), expected) << "a balance changed without a charge or credit; " << trailText();
    }

    void runMonkey(std::uint64_t monkeySeed, int frames)
    {
        seed = monkeySeed;
        monkey = std::make_unique<SeededRandom>(monkeySeed, 7);
        // The seeds go round the screens, art folders and side pictures of phones and tablets.
        const char* profiles[] = {"phone", "tablet", "tall-phone", "small", "large-tablet"};
        // Seed 1 plays on the tablet, seed 2 on the tall phone, and seed 5 comes round to the
        // phone.
        launch(0, profiles[monkeySeed % std::size(profiles)]);
        BalanceLedger::start();
        // Read after the launch, so what the start-up itself changes counts as the baseline.
        expected = balances();
        for (int frame = 0; frame < frames; ++frame) {
            act();
            stepFrame();
            ASSERT_NO_FATAL_FAILURE(checkDialogs());
            ASSERT_NO_FATAL_FAILURE(checkButtons());
            ASSERT_NO_FATAL_FAILURE(checkBalances());
        }
        // The frames can run out while the game is in the background; it is brought back before
        // the teardown.
        if (inBackground) {
            application->applicationWillEnterForeground();
        }
    }

    std::unique_ptr<SeededRandom> monkey;
    std::uint64_t seed = 0;
    std::deque<Touch> touches;
    std::deque<std::string> trail;
    // Moves on only through ledger entries, never by rereading the store during a run.
    std::map<std::string, std::int64_t> expected;
    bool inBackground = false;
};

TEST_F(MonkeyTest, RandomPlayKeepsTheDialogStackTheButtonsAndTheBalancesSound)
{
    const int seeds = environmentNumber("MONKEY_SEEDS", 2);
    const int frames = environmentNumber("MONKEY_FRAMES", 400);
    for (int s = 1; s <= seeds; ++s) {
        SCOPED_TRACE("seed " + std::to_string(s));
        runMonkey(static_cast<std::uint64_t>(s), frames);
        // A fatal failure inside runMonkey returns only from there, so the loop has to ask for it.
        if (HasFatalFailure()) {
            return;
        }
        // Each seed from a fresh start of the same data folder: the second run finds the first one's progress.
        TearDown();
        SetUp();
        // The fixture object is shared by the seeds: leftover touches would be played into the
        // next run. The generator, seed and expected balances need no clearing, as runMonkey sets
        // them anew.
        trail.clear();
        touches.clear();
        inBackground = false;
    }
}

} // namespace
