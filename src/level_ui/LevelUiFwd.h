#pragma once

// Forward declarations of the types in src/level_ui/, for headers that only name them.

class ZBUIGame;
class ZBUIGameplay;
class ZBUISpellsCreation;
class ZBEnergyUI;
class ZBStaminaUI;
class ZBUIAddScoreWorld;
class ZBUIMultiCamps;
class ZBUIPawnsOverlayController;
class ZBPawnOverlayFace;
class ZBUIEndgame;
class ZBUIPause;
class ZBUIEndGameCardVictory;
class ZBUIEndGameStarsCard;
class ZBUIEndGameStar;
class ZBUIButtonSpell;
class ZBUICardsController;
class ZBUIBoonSelection;
class ZBUIButtonBoon;
class ZBUIGamePuzzleProgress;
class ZBUIPawnExperienceBar;
class ZBUIEnergyBar;
