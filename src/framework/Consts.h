/*
 * Collects the game's shared names as string constants, with two whole numbers among them, in one
 * nested struct per kind of name. There is no logic here; callers pick a field and pass its text
 * on. Field and text often differ, so the text is what has to agree with the assets and a field
 * can be renamed freely. The strings are objects built at start-up, not compile-time constants, so
 * they cannot serve in a constant expression.
 */
#pragma once
// Every fixed name that more than one part of the game uses. Code names these fields, never the
// literal texts.
#include <string>

// Needs no instance: a name is reached as Consts::UI::SettingUI. With static inline each string is
// a single object for the whole program, however many sources include the header.
struct Consts {
    // Window ids; each is also the window's template name under "UI/".
    struct UI {
        static inline const std::string MergeLayoutUI = "MergeLayoutUI";
        static inline const std::string PlayerLevelPopup = "PlayerLevelPopup";
        // The text differs from the field's name; the template is found by the text,
        // "UI/NewTierItemPopup".
        static inline const std::string NewItemPopup = "NewTierItemPopup";
        static inline const std::string BuyMergeItemPopup = "BuyMergeItemPopup";
        static inline const std::string PopupMsg = "PopupMsg";
        static inline const std::string GameResultUI = "GameResultUI";
        static inline const std::string MapStartUI = "MapStartUI";
        static inline const std::string DebugTool = "DebugTool";
        static inline const std::string BossDebutPopup = "BossDebutPopup";
        static inline const std::string RandomItemDropUI = "RandomItemDropUI";
        static inline const std::string OfflineRewardUI = "OfflineRewardUI";
        static inline const std::string SettingUI = "SettingUI";
        static inline const std::string GameFailedUI = "GameFailedUI";
        static inline const std::string SpellTreeUI = "SpellTreeUI";
        static inline const std::string SpellPopup = "SpellPopup";
        static inline const std::string WatchAdRewardUI = "WatchAdRewardUI";
    };

    // The group each window is shown under.
    struct UIGroup {
        // The one group whose text is not also a window id above. The other groups repeat their
        // window's id, so a changed id usually means a change in both structs.
        static inline const std::string MergeMainGroup = "MergeMainGroup";
        static inline const std::string PlayerLevelPopup = "PlayerLevelPopup";
        // Follows the text of UI::NewItemPopup, not the field's name.
        static inline const std::string NewItemPopup = "NewTierItemPopup";
        static inline const std::string BuyMergeItemPopup = "BuyMergeItemPopup";
        static inline const std::string PopupMsg = "PopupMsg";
        static inline const std::string GameResultUI = "GameResultUI";
        static inline const std::string MapStartUI = "MapStartUI";
        static inline const std::string DebugTool = "DebugTool";
        static inline const std::string BossDebutPopup = "BossDebutPopup";
        static inline const std::string RandomItemDropUI = "RandomItemDropUI";
        static inline const std::string OfflineRewardUI = "OfflineRewardUI";
        static inline const std::string SettingUI = "SettingUI";
        static inline const std::string GameFailedUI = "GameFailedUI";
        static inline const std::string SpellTreeUI = "SpellTreeUI";
        static inline const std::string SpellPopup = "SpellPopup";
        static inline const std::string WatchAdRewardUI = "WatchAdRewardUI";
    };

    // Resource paths; "{0}" is filled with a name.
    struct Resource {
        // The "UI/" folder is written out here, whereas the window ids above go without it.
        static inline const std::string COIN_ANIM_UNIT = "UI/CoinAnimUnit";
        static inline const std::string TUTORIAL_FINGER = "TutorialFinger";
        static inline const std::string TUTORIAL_Text = "TutorialText";
        static inline const std::string TUTORIAL_Guide = "TutorialGuide";
        static inline const std::string TUTORIAL_DRAG_UNIT = "TutorialDragGearUnit";
        // Also the pool names of monsters and bosses.
        static inline const std::string MONSTER = "Monster/{0}";
        // Not a path until it is filled: the name "Ogre" makes "Boss/Ogre".
        static inline const std::string BOSS = "Boss/{0}";
        // Complete as it stands, with no "{0}" to fill; the same goes for the three effects after
        // it.
        static inline const std::string STAFF_WEAPON_EFFECT = "WeaponEffect/FireEffect";
        static inline const std::string ORB_WEAPON_EFFECT = "WeaponEffect/OrbEffect";
        static inline const std::string STAFF_HIT_EFFECT = "HitEffect/StaffHitEffect";
        static inline const std::string ORB_HIT_EFFECT = "HitEffect/OrbHitEffect";
        // Filled in the same way, so "Forest" makes "MapBackgrounds/Forest".
        static inline const std::string MAP_BACKGROUND = "MapBackgrounds/{0}";
        static inline const std::string SPELL_EFFECT = "SpellEffect/{0}";
        // A different resource from COIN_ANIM_UNIT, with no folder in front; the two cannot stand
        // in for each other.
        static inline const std::string COIN_FLY_ANIM_UNIT = "CoinFlyAnimUnit";
    };

    // Field and text agree here; a scene is known by the text.
    struct Scene {
        static inline const std::string Init = "Init";
        static inline const std::string MainGame = "MainGame";
    };

    struct Music {
        static inline const std::string BACKGROUND_SONG_1 = "My Kingdom";
        // The underscores and brackets are part of the name and have to stay.
        static inline const std::string BOSS = "Eternal_Battle_(Loopable)";
    };

    // Fields say when a sound is played and texts say which one, so another sound can be put in
    // here without touching the callers.
    struct Sound {
        static inline const std::string CLICK_COUNTDOWN_BTN = "CountdownTimerButton";
        static inline const std::string TRESAURE_CHEST_DROP = "ChestDrop";
        static inline const std::string TRESAURE_CHEST_OPEN = "Deadbolt_Unlock";
        static inline const std::string PLAYER_LEVEL_UP = "LevelUpCelebration";
        static inline const std::string STAFF_ATK = "StaffAttack";
        static inline const std::string STAFF_ATK_2 = "StaffAttackBuffed";
        static inline const std::string ORB_ATK = "ArcaneSpell04";
        static inline const std::string MERGE_ITEM = "ItemMerge";
        static inline const std::string NEW_ITEM_UNLOCKED = "ItemUnlocked";
        static inline const std::string ITEM_SOLD = "SellItem";
        static inline const std::string ITEM_PURCHASED = "ItemPurchased";
        // Shares "UISelect" with DROP_ITEM_ON_EMPTY and ButtonSound::General. Changing one leaves
        // the other two as they are, and the text alone does not tell which event played it.
        static inline const std::string PICK_UP_ITEM = "UISelect";
        static inline const std::string DROP_ITEM_ON_EMPTY = "UISelect";
        static inline const std::string SWAP_ITEM = "SwapItems";
        static inline const std::string DROP_REFUSED = "DropRefused";
        // Sound keys of a monster's attack; the monster's sound map turns them into clip names.
        static inline const std::string MONSTER_ATK_SWIPE_1 = "atkSwipe1";
        static inline const std::string MONSTER_ATK_SWIPE_2 = "atkSwipe2";
        static inline const std::string RANDOM_CHEST_SHUFFLE = "RandomChestItemShuffle";
        static inline const std::string RANDOM_CHEST_RESULT = "RandomChestRewardCelebration";
    };

    // Kept apart from Sound, though General has the same text as two fields there.
    struct ButtonSound {
        static inline const std::string General = "UISelect";
        static inline const std::string InterititialComfirm = "InterstitialConfirmationButton";
    };

    struct Tag {
        static inline const std::string Player = "Player";
    };

    // Render layers that show and hide windows.
    struct UILayer {
        static inline const std::string HideUiLayer = "HideUI";
        // A layer's name; it has nothing to do with the "UI/" folder of the window templates.
        static inline const std::string ShowUiLayer = "UI";
    };

    // The two numbers are constexpr and can be used where a compile-time constant is needed; the
    // string cannot.
    struct Common {
        // Seconds of the chest countdown.
        static constexpr int SPAWN_ITEM_TIME = 10;
        // Board cells of a new player.
        static constexpr int MERGE_BASE_COUNT = 9;
        // Used as a key, so another spelling would be another key.
        static inline const std::string PRIVACY_POPUP_KEY = "PRIVACY_POPUP_KEY";
    };
};
