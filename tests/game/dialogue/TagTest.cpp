/*
 * Checks what the tags on a script's lines do to the game: points, coins, intimacy, the right
 * answer, special options, prospects, names and portraits. The table test starts the "tags"
 * script, jumps to a knot whose line carries the tags, and compares the model and the panel with
 * the expected values. Other tests call the DialogueManager's display methods directly on a
 * running conversation. Much depends on whom the player talks to: a character with an ID, a
 * passer-by whose ID is empty, or nobody.
 */
#include <string>

#include "DialogueFixture.h"
#include "engine/core/Log.h"
#include "game/dialogue/SpecialDialogueOption.h"

namespace game {
namespace {

using testing::DialogueTest;

// Whom a case talks to: a record with an ID, the same record with its ID cleared, or a null
// pointer.
enum class Target { Character, Passerby, None };

TEST_F(DialogueTest, EachTagCommandActsInItsOrderOnce) {
    // The fields k and l are the points of the first two categories, and correct is the index of
    // the right answer, -1 for none. A null warning means that the knot may log no warning at all.
    struct Case {
        const char* knot;
        Target target;
        int k, l, coins, intimacy, intimacyObtained, correct;
        const char* special0;
        const char* warning;
    };
    const Case cases[] = {
        {"score_ok", Target::Character, 5, 0, 0, 0, 0, -1, "", nullptr},
        {"score_and_addscore", Target::Character, 3, 4, 0, 0, 0, -1, "", nullptr},
        {"first_occurrence", Target::Character, 2, 0, 0, 0, 0, -1, "", nullptr},
        {"score_no_value", Target::Character, 0, 0, 0, 0, 0, -1, "",
         "Missing value tag for 'score' tag."},
        {"score_no_arguments", Target::Character, 0, 0, 0, 0, 0, -1, "",
         "Missing value tag for 'score' tag."},
        {"ending", Target::Character, 0, 0, 0, 0, 0, -1, "", nullptr},
        {"unknown_key", Target::Character, 0, 0, 0, 0, 0, -1, "", nullptr},
        {"coins", Target::Character, 0, 0, 57, 0, 0, -1, "", nullptr},
        {"coins_not_a_number", Target::Character, 0, 0, 0, 0, 0, -1, "", nullptr},
        {"intimacy", Target::Character, 0, 0, 0, 3, 3, -1, "", nullptr},
        {"intimacy", Target::Passerby, 0, 0, 0, 3, 0, -1, "", nullptr},
        {"intimacy", Target::None, 0, 0, 0, 0, 0, -1, "", nullptr},
        {"correct", Target::Character, 0, 0, 0, 0, 0, 1, "", nullptr},
        {"correct_no_value", Target::Character, 0, 0, 0, 0, 0, -1, "",
         "Missing value tag for 'correct' tag."},
        {"options", Target::Character, 0, 0, 0, 0, 0, 0, "S", nullptr},
        {"option0_no_value", Target::Character, 0, 0, 0, 0, 0, -1, "",
         "Missing value tag for 'option0' tag."},
        {"option_number", Target::Character, 0, 0, 0, 0, 0, 3, "", nullptr},
    };
    for (const Case& c : cases) {
        // The cases share one started game, so what an earlier one earned is set back to 0 here;
        // the expected values are totals, not differences.
        for (auto& stat : Model().PlayerStats) {
            stat->Value = 0;
        }
        Model().Coins = 0;
        Model().IntimacyObtained = 0;
        // The labels of the special options outlive a conversation and would otherwise show the
        // text of an earlier case.
        for (auto& option : Dialogue().specialOptionButtons) {
            option->SetupDisplay("", "");
        }
        std::shared_ptr<NPCData> record = c.target == Target::None ? nullptr : Character();
        if (c.target == Target::Passerby) {
            record->ID.clear();
        }
        // Start comes before the capture, so that warnings from starting the script do not count
        // against the knot.
        Start("tags", record);
        engine::LogCapture log;
        JumpTo(c.knot);
        std::string what =
            std::string(c.knot) + " (target " + std::to_string(static_cast<int>(c.target)) + ")";
        EXPECT_EQ(Model().PlayerStats[0]->Value, c.k) << what;
        EXPECT_EQ(Model().PlayerStats[1]->Value, c.l) << what;
        EXPECT_EQ(Model().Coins, c.coins) << what;
        // For a passer-by the record still gains the 3 points while IntimacyObtained, the day's
        // total, stays 0; that total is for characters with an ID. Without a record there is
        // nothing to read, hence the 0.
        EXPECT_EQ(record ? record->Intimacy : 0, c.intimacy) << what;
        EXPECT_EQ(Model().IntimacyObtained, c.intimacyObtained) << what;
        // The loop does not reset this index, yet "correct_no_value" expects -1 right after
        // "correct" left it at 1: starting a conversation has to clear it.
        EXPECT_EQ(Dialogue().correctOptionIndex, c.correct) << what;
        EXPECT_EQ(TextOf("dlgSpecial0Text"), c.special0) << what;
        if (c.warning) {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.warning)) << what;
        } else {
            EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0) << what;
        }
    }
    EXPECT_EQ(TextOf("dlgSpecial1Text"), "") << "option1 waits while option0 is on the line";
    // "option_number" is the last case, so its label is still in place after the loop.
    EXPECT_EQ(TextOf("dlgSpecial2Text"), "3");
}

TEST_F(DialogueTest, ProspectMarksOnlyANamedCharacter) {
    auto named = Character();
    Start("tags", named);
    // The same knot runs for both records, so the ID alone decides whether the mark is set.
    JumpTo("prospect");
    EXPECT_TRUE(named->IsProspecting);
    auto passerby = Character();
    passerby->ID.clear();
    Start("tags", passerby);
    JumpTo("prospect");
    EXPECT_FALSE(passerby->IsProspecting);
}

TEST_F(DialogueTest, NamesAndPortraitsFollowThePlayerTheCharacterAndTheMap) {
    Model().PlayerName = "Andi";
    Model().Gender = "female";
    Start("tags", Character());
    DialogueManager& d = Dialogue();

    // "player_name" and "npc_name" are keywords replaced by the names in the data; other text is
    // shown as it stands.
    d.SetName("player_name");
    EXPECT_EQ(TextOf("SpeakerName"), "Andi");
    d.SetName("npc_name");
    EXPECT_EQ(TextOf("SpeakerName"), "Sri Wahyuni");
    d.SetName("Pak Bambang");
    EXPECT_EQ(TextOf("SpeakerName"), "Pak Bambang");

    struct Case {
        const char* map;
        const char* name;
        const char* position;
        const char* slot;
        const char* sprite;
    };
    for (const Case& c :
         {Case{"Map-Office", "player", "left", "PortraitLeft", "avatar_female"},
          Case{"Map-Docks1", "player", "left", "PortraitLeft", "avatar_female_dock"},
          Case{"Map-Docks1", "npc", "right", "PortraitRight", "portrait_sri"},
          Case{"Map-Office", "npc_worried", "right", "PortraitRight", "portrait_sri_worried"},
          Case{"Map-Office", "npc_sad", "center", "PortraitCenter", "portrait_sri_sad"},
          Case{"Map-Docks1", "portrait_bambang", "center", "PortraitCenter", "portrait_bambang"}}) {
        // Set directly, without loading the map, because the choice of portrait depends on the
        // name alone. On the docks the player's portrait gets the ending "_dock", while the
        // character's stays the same.
        Manager().currentMap = c.map;
        // "npc" stands for the record's ImageName, and what follows it is kept as an expression:
        // "npc_worried" becomes "portrait_sri_worried". A name such as "portrait_bambang" is
        // looked up as given.
        d.SetCharacterImage(c.name, c.position);
        // One portrait is up at a time, so the slot used by the previous case must be empty again.
        for (const char* slot : {"PortraitLeft", "PortraitCenter", "PortraitRight"}) {
            EXPECT_EQ(Shown(slot), std::string(slot) == c.slot) << c.name << " " << slot;
        }
        EXPECT_EQ(SpriteOf(c.slot), c.sprite) << c.map << " " << c.name;
    }
    engine::LogCapture log;
    // A name with no sprite hides the portrait already shown instead of leaving the wrong face
    // beside the text.
    d.SetCharacterImage("portrait_nobody", "left");
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning, "Unable to find image with name: portrait_nobody"));
    for (const char* slot : {"PortraitLeft", "PortraitCenter", "PortraitRight"}) {
        EXPECT_FALSE(Shown(slot)) << slot;
    }

    // A passer-by has no record name to show, nor a portrait to give an expression.
    d.TargetNPCData->ID.clear();
    d.SetCharacterImage("npc_happy", "right");
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning, "Unable to find image with name: npc_happy"));
    d.SetName("npc_name");
    EXPECT_EQ(TextOf("SpeakerName"), "npc_name");
}

TEST_F(DialogueTest, TheIntimacyBarFillsPerScriptAndHidesWithTheName) {
    auto npc = Character("female", 4);
    npc->Intimacy = 2;
    Start("tags", npc);
    Dialogue().IntimacyBarSetActive(true, npc.get());
    EXPECT_TRUE(Shown("Intimacy"));
    // Intimacy 2 out of 4 scripts fills half the bar: 2 / 4 = 50%.
    EXPECT_FLOAT_EQ(BarValue("dlgIntimacyBar"), 50);
    // With no scripts the share would be a division by zero, so this case needs an answer of its
    // own.
    npc->scenarioRecord.clear();
    Dialogue().UpdateIntimacyBar(*npc);
    EXPECT_FLOAT_EQ(BarValue("dlgIntimacyBar"), 0) << "a record without scripts";
    Dialogue().SetName("player_name");
    EXPECT_FALSE(Shown("Intimacy"));
}

}  // namespace
}  // namespace game
