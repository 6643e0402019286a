#pragma once
#include "MyServices/Currency/CurrencyID.h"
#include "MyServices/Rewards/LevelRewards.h"
#include "UI/Screens/UIScreenAnimated.h"
#include "engine/async/Routine.h"
#include "engine/tween/Tween.h"

#include <string>

namespace engine::ui {
class Button;
class UIParticleBurst;
class Image;
class RectTransform;
class Text;
} // namespace engine::ui
namespace GameplayCore {
class LevelManager;
}
namespace MyServices {
class CurrencyService;
}

namespace UI {

class DestroyedObjectsPanel;

// After a won level: the level's rewards are paid into the live player data while the experience bar
// fills (through every rank it passes, with sparks), the destroyed enemy kinds page by, the rewards count
// up, and a rewarded advertisement offers them once more. Leaving returns to the menu; on the way the
// window closes and asks for the interstitial between levels.
class WinScreen : public UIScreenAnimated {
public:
    // Lays the window out on a template's root object.
    static void Build(engine::GameObject& root);

    // Editor-set.
    engine::ui::Text* levelCompletedText = nullptr;
    engine::ui::Text* levelCompleteXpAmountText = nullptr;
    engine::ui::Text* rankNumberText = nullptr;
    engine::ui::Text* rankTitleText = nullptr;
    engine::ui::Image* xpBarFillImage = nullptr;
    engine::ui::Image* rankIconImage = nullptr;
    // The round plate under the icon and number; it shakes on a rank-up.
    engine::ui::Image* rankBadgeImage = nullptr;
    engine::ui::UIParticleBurst* rankUpParticles = nullptr;
    DestroyedObjectsPanel* destroyedObjectsPanel = nullptr;
    engine::ui::Text* levelXpRewardText = nullptr;
    engine::ui::Text* levelGemsRewardText = nullptr;
    engine::ui::Text* levelCashRewardText = nullptr;
    engine::ui::RectTransform* levelRewardsPanelRect = nullptr;
    engine::ui::Text* multiplyXpRewardText = nullptr;
    engine::ui::Text* multiplyGemsRewardText = nullptr;
    engine::ui::Text* multiplyCashRewardText = nullptr;
    engine::ui::Button* multiplyRwButton = nullptr;
    engine::ui::Button* noThanksButton = nullptr;
    engine::ui::RectTransform* multiplyPanelRect = nullptr;

    UI::ScreenType ScreenType() const override { return ScreenType::WinScreen; }
    void Initialize() override;
    void OnClose() override;
    // The multiply advertisement was watched: the rewards are paid and counted once more.
    void OnMultipliedRewards();

    // What the level pays; nothing when the level manager has not reckoned it.
    MyServices::LevelRewards LevelRewards() const;
    // Counts `text` up from `initNumber` to `endNumber` over `dur` seconds, each frame `format` filled with
    // the currency text of the number reached.
    engine::Routine IncreaseCurrencyText(engine::ui::Text* text, int initNumber, int endNumber, float dur,
                                         MyServices::CurrencyID currencyID, std::string format);

    // The reward counts as far as they have gone (their targets once the counts end).
    int XpRewardCollected() const { return _xpRewardCollected; }
    int GemRewardCollected() const { return _gemRewardCollected; }
    int CashRewardCollected() const { return _cashRewardCollected; }
    // Whether the whole opening sequence (bar, pages, rewards, multiply offer) has run.
    bool IsMultiplyOffered() const { return _multiplyOffered; }
    // Rank-ups the bar has shown so far.
    int RankUpsShown() const { return _rankUpsShown; }

private:
    engine::Routine FullRewardingRoutine();
    engine::Routine LevelCompletePart(bool withStartValues, int addXpSpent);
    engine::Routine RewardPanel(bool withInitAnim);
    engine::Routine MultiplyPanel();
    void ShowRank(int rankIndex);
    // Sparks round the rank icon and a shake of it.
    void PlayRankUp();
    // The experience bar's fill towards `to`; an empty tween without a bar.
    engine::Tween FillBar(float to, float duration, engine::Ease ease);
    void OnNoThanks();
    void OnMultiply();
    // The configured list entry for a rank, the last for ranks past the end.
    int RequiredXp(int rankIndex) const;

    engine::Ref<GameplayCore::LevelManager> _levelManager;
    MyServices::CurrencyService* _currencyService = nullptr;
    int _xpRewardCollected = 0;
    int _gemRewardCollected = 0;
    int _cashRewardCollected = 0;
    bool _multiplyOffered = false;
    // Buttons act once: a second tap, or one during a fade, claims and loads nothing more.
    bool _leaving = false;
    bool _multiplied = false;
    int _rankUpsShown = 0;
};

} // namespace UI
