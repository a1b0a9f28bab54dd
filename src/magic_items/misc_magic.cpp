// Miscellaneous magic: five d100 tables, each a stretch of the alphabet of item names. Most rows
// are a fixed name; the others roll a sub-table, compute a number or build a numbered list.

#include <array>
#include <span>
#include <string>

#include "dice/range_table.h"
#include "magic_items/category_generators.h"
#include "magic_items/item_tables.h"
#include "magic_items/magic_items.h"
#include "text/text.h"

namespace vel::magic_items {
namespace {

using text::BareNumber;
using text::NumberText;

// The extra steps of the special rows; 0 is a plain row. One enum for all five tables, so that a
// row's step is unique whichever table it stands in.
enum MiscStep : int {
  // Plain rows leave the step out rather than naming this value; CompleteItem then falls to its
  // default, and the row's text is the whole item.
  kMiscPlain = 0,
  // Table 1
  kBagOfBeans,
  kBagOfHolding,
  kBagOfTricks,
  // The one special row that calls another category's generator, for its potions.
  kBeaker,
  kBookOfInfiniteSpells,
  kBracersOfDefense,
  // Table 2
  kCarpetOfFlying,
  kCloakOfProtection,
  kCrystalBall,
  // Table 3
  kFigurine,
  // The one step whose main-row text is dropped: CompleteItem tests for it before appending
  // anything.
  kGirdleOfGiantStrength,
  kHornOfValhalla,
  // Handled by NumberedList, as is kPrayerBeadList; the two differ in the die for the count and in
  // the table.
  kIounStoneList,
  kInstrumentOfTheBards,
  kIronFlask,
  kJavelinOfLightning,
  kJavelinOfPiercing,
  kJewelOfFlawlessness,
  kOintment,
  // Table 4
  kManualOfGolems,
  kMedallionOfEsp,
  kNecklaceOfMissiles,
  kPrayerBeadList,
  kPigments,
  kPearlOfPower,
  kPeriaptOfProofAgainstPoison,
  kFeatherToken,
  // Table 5
  kRobeOfUsefulItems,
  kScarabOfEnragingEnemies,
  kScarabOfInsanity,
};

// Steps of sub-table rows.
enum SubStep : int {
  // These values overlap those of MiscStep: kElephant and kBagOfBeans are both 1. The step of a
  // sub-table row is therefore compared only in the function that rolled that sub-table and is
  // never handed to CompleteItem.
  kSubPlain = 0,
  kElephant,       // the figurine's elephant rolls its kind
  kLesserDemon,    // iron flask: demon types 1 to 3
  kGreaterDemon,   // iron flask: demon types 4 to 6
  kTwoSpells,      // pearl of power: two spells of a d6 level
  kRollSlotAgain,  // robe of useful items: the roll is discarded
};

// clang-format off
// ---------------------------------------------------------------------------------------------
// Table 1: Alchemy Jug to Bucknard's Everfull Purse

constexpr RangeTable<RangeRow, 33> kMiscMagic1{{
  //  low high  text                                                        step
  {    1,   3, "Alchemy Jug"                                                                  },
  {    4,   5, "Amulet of Inescapable Location"                                               },
  {    6,   7, "Amulet of Life Protection"                                                    },
  {    8,   9, "Amulet of Proof against Detection and Location"                               },
  {   10,  11, "Amulet of the Planes"                                                         },
  {   12,  13, "Apparatus of Kwalish"                                                         },
  {   14,  16, "Arrow of Direction"                                                           },
  {   17,  17, "Artifact or Relic (Should NOT be randomly determined)"                        },
  {   18,  20, "Bag of Beans (",                                           kBagOfBeans        },
  {   21,  21, "Bag of Devouring"                                                             },
  {   22,  26, "Bag of Holding (",                                         kBagOfHolding      },
  {   27,  27, "Bag of Transmuting"                                                           },
  {   28,  29, "Bag of Tricks (Bag type is",                               kBagOfTricks       },
  {   30,  31, "Beaker of Plentiful Potions (",                            kBeaker            },
  {   32,  32, "Boat, Folding"                                                                },
  {   33,  33, "Book of Exalted Deeds"                                                        },
  {   34,  34, "Book of Infinite Spells (",                                kBookOfInfiniteSpells },
  {   35,  35, "Book of Vile Darkness"                                                        },
  {   36,  36, "Boots of Dancing"                                                             },
  {   37,  42, "Boots of Elvinkind"                                                           },
  {   43,  46, "Boots of Levitation"                                                          },
  {   47,  50, "Boots of Speed"                                                               },
  {   51,  54, "Boots of Striding and Springing"                                              },
  {   55,  56, "Bowl of Commanding Water Elementals"                                          },
  {   57,  59, "Bowl of Watery Death"                                                         },
  {   60,  79, "Bracers of Defense (",                                     kBracersOfDefense  },
  {   80,  81, "Bracers of Defenselessness"                                                   },
  {   82,  84, "Brazier of Commanding Fire Elementals"                                        },
  {   85,  85, "Brazier of Sleep Smoke"                                                       },
  {   86,  90, "Brooch of Shielding"                                                          },
  {   91,  93, "Broom of Animated Attack"                                                     },
  {   94,  98, "Broom of Flying"                                                              },
  {   99, 100, "Bucknard's Everfull Purse"                                                    },
}};
// The six rows with a step hold only the beginning of their item: an opened parenthesis, in one
// case followed by "Bag type is". CompleteItem writes the rest, so such a text and its case there
// have to change together. Bracers of Defense is the widest row, with 20 of the 100 rolls.
static_assert(CoversRange(kMiscMagic1));

constexpr RangeTable<RangeRow, 4> kBagOfHoldingSizes{{
  {  1,  30, "Weight: 15 lb.s, Capacity: 250 lb.s, 30 cu ft"   },
  { 31,  70, "Weight: 15 lb.s, Capacity: 500 lb.s, 70 cu ft"   },
  { 71,  90, "Weight: 35 lb.s, Capacity: 1000 lb.s, 150 cu ft" },
  { 91, 100, "Weight: 60 lb.s, Capacity: 1500 lb.s, 250 cu ft" },
}};
// A second d100 roll, made after the main one, picks the row. A 65 lies in 31-70, which makes the
// item "Bag of Holding (Weight: 15 lb.s, Capacity: 500 lb.s, 70 cu ft)" once WithSubTable has
// closed the parenthesis.
static_assert(CoversRange(kBagOfHoldingSizes));

constexpr RangeTable<RangeRow, 7> kBracersClasses{{
  {  1,   5, "AC: 8" }, {  6,  15, "AC: 7" }, { 16,  35, "AC: 6" }, { 36,  50, "AC: 5" },
  { 51,  70, "AC: 4" }, { 71,  85, "AC: 3" }, { 86, 100, "AC: 2" },
}};
// The bounds are uneven, so the classes are not equally likely: "AC: 6" and "AC: 4" take 20 rolls
// in 100 each, "AC: 8" only five. A roll of 40 gives "Bracers of Defense (AC: 5)".
static_assert(CoversRange(kBracersClasses));

// ---------------------------------------------------------------------------------------------
// Table 2: Candle of Invocation to Eyes of Petrification

constexpr RangeTable<RangeRow, 30> kMiscMagic2{{
  //  low high  text                                                        step
  {    1,   3, "Candle of Invocation"                                                         },
  {    4,   6, "Cape of the Mountebank"                                                       },
  {    7,   8, "Carpet of Flying (",                                       kCarpetOfFlying    },
  {    9,  10, "Censer Controlling Air Elementals"                                            },
  {   11,  11, "Censer of Summoning Hostile Air Elementals"                                   },
  {   12,  12, "Chime of Hunger"                                                              },
  {   13,  15, "Chime of Opening"                                                             },
  {   16,  18, "Cloak of Displacement"                                                        },
  {   19,  27, "Cloak of Elvinkind"                                                           },
  {   28,  29, "Cloak of Manta Ray Form"                                                      },
  {   30,  32, "Cloak of Poisonousness"                                                       },
  {   33,  55, "Cloak of Protection (",                                    kCloakOfProtection },
  {   56,  60, "Crystal Ball",                                             kCrystalBall       },
  {   61,  61, "Crystal Hypnosis Ball"                                                        },
  {   62,  64, "Cube of Force"                                                                },
  {   65,  67, "Cube of Frost Resistance"                                                     },
  {   68,  69, "Cubic Gate"                                                                   },
  {   70,  72, "Daern's Instant Fortress"                                                     },
  {   73,  76, "Deck of Many Things"                                                          },
  {   77,  79, "Decanter of Endless Water"                                                    },
  {   80,  81, "Drums of Panic"                                                               },
  {   82,  84, "Dust of Appearance"                                                           },
  {   85,  87, "Dust of Disappearance"                                                        },
  {   88,  88, "Dust of Sneezing and Choking"                                                 },
  {   89,  90, "Efreeti Bottle"                                                               },
  {   91,  92, "Elemental Gem"                                                                },
  {   93,  94, "Eversmoking Bottle"                                                           },
  {   95,  96, "Eyes of Charming"                                                             },
  {   97,  99, "Eyes of Minute Seeing"                                                        },
  {  100, 100, "Eyes of Petrification"                                                        },
}};
// Three rows here carry a step. Two of them open a parenthesis; "Crystal Ball" does not, because
// its extras bring their own. Cloak of Protection covers 33-55, the widest stretch of this table.
static_assert(CoversRange(kMiscMagic2));

// Each size is followed by the inch mark of the speed.
constexpr RangeTable<RangeRow, 4> kCarpetSizes{{
  {  1,  20, "Size: 3'x 5'; Capacity: 1 person; Speed: 42"  },
  { 21,  55, "Size: 4'x 6'; Capacity: 2 persons; Speed: 36" },
  { 56,  80, "Size: 5'x 7'; Capacity: 3 persons; Speed: 30" },
  { 81, 100, "Size: 6'x 9'; Capacity: 4 persons; Speed: 24" },
}};
// The texts stop right after the number of the speed, so a new size must not bring its own mark or
// parenthesis. A roll of 30 lies in 21-55 and gives the carpet for 2 persons with speed 36.
static_assert(CoversRange(kCarpetSizes));

constexpr RangeTable<RangeRow, 5> kCloakBonuses{{
  {  1,  35, "+1" }, { 36,  65, "+2" }, { 66,  85, "+3" }, { 86,  95, "+4" }, { 96, 100, "+5" },
}};
// The plus sign belongs to these texts, unlike those of kPeriaptBonuses, whose main row already
// ends in one. A roll of 70 gives "Cloak of Protection (+3)".
static_assert(CoversRange(kCloakBonuses));

constexpr RangeTable<RangeRow, 4> kCrystalBallExtras{{
  {  1,  50, ""                       },
  { 51,  75, " (with CLAIRAUDIENCE)"  },
  { 76,  90, " (with ESP)"            },
  { 91, 100, " (with TELEPATHY)"      },
}};
// The named powers start with a blank and enclose themselves in parentheses, so that they can
// follow the bare "Crystal Ball". A roll of 80 gives "Crystal Ball (with ESP)".
static_assert(CoversRange(kCrystalBallExtras));

// ---------------------------------------------------------------------------------------------
// Table 3: Figurine of Wondrous Power to Keoghtom's Ointment

constexpr RangeTable<RangeRow, 33> kMiscMagic3{{
  //  low high  text                                                        step
  {    1,  15, "Figurine of Wondrous Power (",                             kFigurine             },
  {   16,  16, "Flask of Curses"                                                                 },
  {   17,  18, "Gauntlets of Dexterity"                                                          },
  {   19,  20, "Gauntlets of Fumbling"                                                           },
  {   21,  22, "Gauntlets of Ogre Power"                                                         },
  {   23,  24, "Gauntlets of Swimming and Climbing"                                              },
  {   25,  26, "Gem of Brightness"                                                               },
  {   27,  27, "Gem of Seeing"                                                                   },
  {   28,  28, "Girdle of Femininity/Masculinity"                                                },
  {   29,  29, "Girdle of Giant Strength",                                 kGirdleOfGiantStrength },
  {   30,  33, "Helm of Brilliance"                                                              },
  {   34,  37, "Helm of Comprehending Languages and Reading Magic"                               },
  {   38,  40, "Helm of Opposite Alignment"                                                      },
  {   41,  42, "Helm of Telepathy"                                                               },
  {   43,  43, "Helm of Teleportation"                                                           },
  {   44,  46, "Helm of Underwater Action"                                                       },
  {   47,  48, "Horn of Blasting"                                                                },
  {   49,  49, "Horn of Bubbles"                                                                 },
  {   50,  51, "Horn of Collapsing"                                                              },
  {   52,  53, "Horn of Fog"                                                                     },
  {   54,  60, "Horn of Valhalla (",                                       kHornOfValhalla       },
  {   61,  62, "Horseshoes of a Zephyr"                                                          },
  {   63,  65, "Horseshoes of Speed"                                                             },
  {   66,  68, "Incense of Meditation"                                                           },
  {   69,  71, "Incense of Obsession"                                                            },
  {   72,  72, "Ioun Stones (Specificly:",                                 kIounStoneList          },
  {   73,  78, "Instrument of the Bards (",                                kInstrumentOfTheBards },
  {   79,  80, "Iron Flask (",                                             kIronFlask            },
  {   81,  85, "Javelin of Lightning (Quantity:",                          kJavelinOfLightning   },
  {   86,  90, "Javelin of Piercing (Quantity:",                           kJavelinOfPiercing    },
  {   91,  91, "Jewel of Attacks"                                                                },
  {   92,  92, "Jewel of Flawlessness (",                                  kJewelOfFlawlessness  },
  {   93, 100, "Keoghtom's Ointment (",                                    kOintment             },
}};
// Ten rows carry a step, more than in the other four tables. Nine of them are beginnings that
// CompleteItem finishes; the girdle's is a full name, but it gets replaced. The special texts that
// end in a colon are followed by spaced numbers, those that end in a parenthesis by a sub-table
// text or a bare number.
static_assert(CoversRange(kMiscMagic3));

constexpr RangeTable<RangeRow, 7> kFigurines{{
  {  1,  15, "Ebony Fly"                      },
  { 16,  30, "Golden Lions [pair]"            },
  { 31,  40, "Ivory Goats [Trio]"             },
  { 41,  55, "Marble Elephant ",  kElephant   },
  { 56,  65, "Obsidian Steed"                 },
  { 66,  85, "Onyx Dog"                       },
  { 86, 100, "Serpentine Owl"                 },
}};
// Only the elephant asks for a further roll, and its text ends in a blank to take the kind that
// follows. The other rows are complete apart from the parenthesis that Figurine closes.
static_assert(CoversRange(kFigurines));

constexpr RangeTable<RangeRow, 4> kElephants{{
  {  1,  50, "[Asiatic]" }, { 51,  90, "[African]" }, { 91,  93, "[Mammoth]" }, { 94, 100, "[Mastodon]" },
}};
// Rolled only after a figurine roll of 41-55. With 45 and then 60 the item reads "Figurine of
// Wondrous Power (Marble Elephant [African])".
static_assert(CoversRange(kElephants));

// The girdle's row replaces the whole text.
constexpr RangeTable<RangeRow, 6> kGirdles{{
  {  1,  30, "Girdle of Hill Giant Strength (STR: 19, +3/+7, Open Doors 7 in 8 [3])"            },
  { 31,  50, "Girdle of Stone Giant Strength (STR: 20, +3/+8, Open Doors 7 in 8 [3])"           },
  { 51,  70, "Girdle of Frost Giant Strength (STR: 21, +4/+9, Open Doors 9 in 10 [4])"          },
  { 71,  85, "Girdle of Fire Giant Strength (STR: 22, +4/+10, Open Doors 11 in 12 [4])"         },
  { 86,  95, "Girdle of Cloud Giant Strength (STR: 23, +5/+11, Open Doors 11 in 12 [5])"        },
  { 96, 100, "Girdle of Storm Giant Strength (STR: 24, +6/+12, Open Doors 19 in 20 [7 in 8])"   },
}};
// These texts open and close their own parentheses, since nothing is appended before or after
// them. A roll of 60 gives the frost giant's girdle as the complete item.
static_assert(CoversRange(kGirdles));

constexpr RangeTable<RangeRow, 4> kHornMetals{{
  {  1,   8, "Silver" }, {  9,  15, "Brass" }, { 16,  18, "Bronze" }, { 19,  20, "Iron" },
}};
// The second argument is the die. These rows end on 20, so the roll in CompleteItem has to use 20
// sides too; with a d100 the numbers above 20 would belong to no row.
static_assert(CoversRange(kHornMetals, 20));

constexpr RangeTable<RangeRow, 15> kIounStones{{
  {  1,   1, "Pale Blue Rhomboid [+1 STR]"                              },
  {  2,   2, "Scarlet and Blue Sphere [+1 INT]"                         },
  {  3,   3, "Incandescent Blue Sphere [+1 WIS]"                        },
  {  4,   4, "Deep Red Sphere [+1 DEX]"                                 },
  {  5,   5, "Pink Rhomboid [+1 CON]"                                   },
  {  6,   6, "Pink and Green Sphere [+1 CHA]"                           },
  {  7,   7, "Pale Green Prism [+1 LVL XP]"                             },
  {  8,   8, "Clear Spindle [Needs no FOOD/WATER]"                      },
  {  9,   9, "Iridescent Spindle [Needs no AIR]"                        },
  { 10,  10, "Pearly White Spindle [Regen 1 hp/turn]"                   },
  { 11,  11, "Pale Lavender Ellipsoid [Absorb up to 4th lvl spells]"    },
  { 12,  12, "Lavender and Green Ellipsoid [Absorbs up to 8th lvl spells]" },
  { 13,  13, "Vibrant Purple Prism [Stores 2-12 levels of spells]"      },
  { 14,  14, "Dusty Rose Prosm [+1 PROTECTION]"                         },
  { 15,  20, "Dull Gray (any shape) [Burned Out]"                       },
}};
// The first fourteen stones have one number each, while the burned-out one takes 15-20, six rolls
// in twenty. The rolls of a list are independent, so a stone can appear twice.
static_assert(CoversRange(kIounStones, 20));

constexpr RangeTable<RangeRow, 7> kInstruments{{
  {  1,   5, "Fochlucan Bandore"    },
  {  6,   9, "Mac-Fuirmidh Cittern" },
  { 10,  12, "Doss Lute"            },
  { 13,  15, "Canaith Mandolin"     },
  { 16,  17, "Cli Lyre"             },
  { 18,  19, "Anstruth Harp"        },
  { 20,  20, "Ollamh Harp"          },
}};
// Rolled once per item. The first instrument has five numbers and the last only one, so it comes
// up five times as often. A 17 gives "Instrument of the Bards (Cli Lyre)".
static_assert(CoversRange(kInstruments, 20));

constexpr RangeTable<RangeRow, 19> kFlaskContents{{
  {  1,  50, "empty"                                     },
  { 51,  54, "contains Air Elemental"                    },
  { 55,  56, "contains Demon Type ",        kLesserDemon  },
  { 57,  57, "contains Demon Type ",        kGreaterDemon },
  { 58,  59, "contains Devil [lesser]"                   },
  { 60,  60, "contains Devil [greater]"                  },
  { 61,  65, "contains Djinni"                           },
  { 66,  69, "contains Earth Elemental"                  },
  { 70,  72, "contains Efreeti"                          },
  { 73,  76, "contains Fire Elemental"                   },
  { 77,  81, "contains Invisible Stalker"                },
  { 82,  83, "contains Mezzodaemon"                      },
  { 84,  85, "contains Night Hag"                        },
  { 86,  86, "contains Nycadaemon"                       },
  { 87,  89, "contains Rakshasa"                         },
  { 90,  93, "contains Salamander"                       },
  { 94,  97, "contains Water Elemental"                  },
  { 98,  99, "contains Wind Walker"                      },
  {100, 100, "contains Xorn"                             },
}};
// Half of the rolls leave the flask empty. The two demon rows read alike and end in a blank for a
// number; only their steps decide whether 1 to 3 or 4 to 6 follows.
static_assert(CoversRange(kFlaskContents));

// ---------------------------------------------------------------------------------------------
// Table 4: Libram of Gainful Conjuration to Quaal's Feather Token

constexpr RangeTable<RangeRow, 36> kMiscMagic4{{
  //  low high  text                                                        step
  {    1,   1, "Libram of Gainful Conjuration"                                                      },
  {    2,   2, "Libram of Ineffable Damnation"                                                      },
  {    3,   3, "Libram of Silver Magic"                                                             },
  {    4,   4, "Lyre of Building"                                                                   },
  {    5,   5, "Manual of Bodily Health"                                                            },
  {    6,   6, "Manual of Gainful Exercise"                                                         },
  {    7,   7, "Manual of ",                                               kManualOfGolems              },
  {    8,   8, "Manual of Puissant Skill at Arms"                                                   },
  {    9,   9, "Manual of Quickness of Action"                                                      },
  {   10,  10, "Manual of Stealthy Pilfering"                                                       },
  {   11,  12, "Maul of the Titans"                                                                 },
  {   13,  15, "Medallion of ESP (",                                       kMedallionOfEsp              },
  {   16,  17, "Mirror of Life Trapping"                                                            },
  {   18,  19, "Mirror of Mental Prowess"                                                           },
  {   20,  21, "Mirror of Opposition"                                                               },
  {   22,  23, "Necklace of Adaptation"                                                             },
  {   24,  27, "Necklace of Missiles (Quantities: ",                      kNecklaceOfMissiles          },
  {   28,  33, "Necklace of Prayer Beads (Special Beads:",                 kPrayerBeadList                },
  {   34,  35, "Necklace of Strangulation"                                                          },
  {   36,  38, "Net of Entrapment"                                                                  },
  {   39,  42, "Net of Snaring"                                                                     },
  {   43,  44, "Nolzur's Marvelous Pigments (",                            kPigments                    },
  {   45,  46, "Pearl of Power (Recalls ",                                 kPearlOfPower                },
  {   47,  49, "Pearl of Wisdom"                                                                    },
  {   50,  50, "Periapt of Foul Rotting"                                                            },
  {   51,  53, "Periapt of Health"                                                                  },
  {   54,  60, "Periapt of Proof Against Poison (+",                       kPeriaptOfProofAgainstPoison },
  {   61,  63, "Periapt of Wound Closure"                                                           },
  {   64,  66, "Phylactery of Faithfulness"                                                         },
  {   67,  68, "Phylactery of Long Years"                                                           },
  {   69,  70, "Phylactery of Monstrous Attention"                                                  },
  {   71,  73, "Pipes of Haunting"                                                                  },
  {   74,  76, "Pipes of Pain"                                                                      },
  {   77,  84, "Pipes of the Sewers"                                                                },
  {   85,  85, "Portable Hole"                                                                      },
  {   86, 100, "Quaal's Feather Token (",                                  kFeatherToken                },
}};
// Eight rows carry a step. Their texts differ in how they break off: "Manual of " has no
// parenthesis to close, and the periapt's ends in a plus sign in front of its bonus. Quaal's
// Feather Token takes 86-100, the widest stretch of this table.
static_assert(CoversRange(kMiscMagic4));

constexpr RangeTable<RangeRow, 4> kGolemMaterials{{
  {  1,   5, "Clay" }, {  6,  17, "Flesh" }, { 18,  18, "Iron" }, { 19,  20, "Stone" },
}};
// A 10 lies in 6-17 and gives "Manual of Flesh Golems", the last word coming from CompleteItem.
static_assert(CoversRange(kGolemMaterials, 20));

constexpr RangeTable<RangeRow, 4> kMedallionRanges{{
  {  1,  15, "30' range"              },
  { 16,  18, "30' range with EMPATHY" },
  { 19,  19, "60' range"              },
  { 20,  20, "90' range"              },
}};
// Fifteen of twenty rolls give the plain 30' range. The rows are full phrases, so CompleteItem
// adds just the parenthesis: 17 gives "Medallion of ESP (30' range with EMPATHY)".
static_assert(CoversRange(kMedallionRanges, 20));

constexpr RangeTable<RangeRow, 7> kMissileSets{{
  {  1,   4, "5d6: 1, 3d6: 2"                               },
  {  5,   8, "6d6: 1, 4d6: 2, 2d6: 2"                       },
  {  9,  12, "7d6: 1, 5d6: 2, 3d6: 4"                       },
  { 13,  16, "8d6: 1, 6d6: 2, 4d6: 2, 2d6: 4"               },
  { 17,  18, "9d6: 1, 7d6: 2, 5d6: 2, 3d6: 2"               },
  { 19,  19, "10d6: 1, 8d6: 2, 6d6: 2, 4d6: 4"              },
  { 20,  20, "11d6: 1, 9d6: 2, 7d6: 2, 5d6: 2, 3d6: 2"      },
}};
// Each text is a whole set written as dice and count, such as "5d6: 1, 3d6: 2" on a roll of 1-4.
// The dice in it are for the reader; none of them is rolled here.
static_assert(CoversRange(kMissileSets, 20));

constexpr RangeTable<RangeRow, 6> kPrayerBeads{{
  {  1,   5, "Atonement" }, {  6,  10, "Blessing" }, { 11,  15, "Curing"       },
  { 16,  17, "Karma"     }, { 18,  18, "Summons"  }, { 19,  20, "Wind Walking" },
}};
// A necklace rolls this table once per bead, so the same bead can come up again. Summons takes one
// number of the twenty, against five each for the first three beads.
static_assert(CoversRange(kPrayerBeads, 20));

constexpr RangeTable<RangeRow, 10> kPearlRecalls{{
  {  1,  25, "spell of level 1" },
  { 26,  45, "spell of level 2" },
  { 46,  60, "spell of level 3" },
  { 61,  75, "spell of level 4" },
  { 76,  85, "spell of level 5" },
  { 86,  92, "spell of level 6" },
  { 93,  96, "spell of level 7" },
  { 97,  98, "spell of level 8" },
  { 99,  99, "spell of level 9" },
  {100, 100, "2 spells of level", kTwoSpells },
}};
// Rows up to 99 are finished phrases with a fixed level. The row for 100 stops before its level,
// which PearlOfPower rolls on a d6, so its two spells are never above level 6.
static_assert(CoversRange(kPearlRecalls));

constexpr RangeTable<RangeRow, 4> kPeriaptBonuses{{
  {  1,   8, "1" }, {  9,  14, "2" }, { 15,  18, "3" }, { 19,  20, "4" },
}};
// The texts are bare digits, because the plus sign stands at the end of the main row's text: a 12
// gives "Periapt of Proof Against Poison (+2)".
static_assert(CoversRange(kPeriaptBonuses, 20));

constexpr RangeTable<RangeRow, 6> kFeatherTokens{{
  {  1,   4, "Anchor"    }, {  5,   7, "Bird" }, {  8,  10, "Fan"  },
  { 11,  13, "Swan Boat" }, { 14,  18, "Tree" }, { 19,  20, "Whip" },
}};
// A single d20 roll names the token: 12 lies in 11-13 and gives "Quaal's Feather Token (Swan
// Boat)".
static_assert(CoversRange(kFeatherTokens, 20));

// ---------------------------------------------------------------------------------------------
// Table 5: Robe of the Archmagi to Wings of Flying

constexpr RangeTable<RangeRow, 35> kMiscMagic5{{
  //  low high  text                                                        step
  {    1,   3, "Robe of the Archmagi"                                                           },
  {    4,   6, "Robe of Blending"                                                               },
  {    7,   8, "Robe of Eyes"                                                                   },
  {    9,  10, "Robe of Powerlessness"                                                          },
  {   11,  11, "Robe pf Scintillating Colors"                                                   },
  {   12,  19, "Robe of Useful Items (Additional Items:",                  kRobeOfUsefulItems   },
  {   20,  24, "Rope of Climbing"                                                               },
  {   25,  26, "Rope of Constriction"                                                           },
  {   27,  29, "Rope of Entanglement"                                                           },
  {   30,  30, "Rug of Smothering"                                                              },
  {   31,  32, "Rug of Welcome"                                                                 },
  {   33,  33, "Saw of Mighty Cutting"                                                          },
  {   34,  35, "Scarab of Death"                                                                },
  {   36,  38, "Scarab of Enraging Enemies (",                             kScarabOfEnragingEnemies },
  {   39,  40, "Scarab of Insanity (",                                     kScarabOfInsanity    },
  {   41,  44, "Scarab of Protection"                                                           },
  {   45,  46, "Sovereign Glue"                                                                 },
  {   47,  47, "Spade of Colossal Excavation"                                                   },
  {   48,  48, "Sphere of Annihilation"                                                         },
  {   49,  52, "Stone of Controlling Earth Elementals"                                          },
  {   53,  55, "Stone of Good Luck"                                                             },
  {   56,  58, "Stone of Weight"                                                                },
  {   59,  59, "Talisman of Pure Good"                                                          },
  {   60,  60, "Talisman of Ultimate Evil"                                                      },
  {   61,  61, "Talisman of Zagy"                                                               },
  {   62,  63, "Tome of Clear Thought"                                                          },
  {   64,  65, "Tome of Leadership and Influence"                                               },
  {   66,  67, "Tome of Understanding"                                                          },
  {   68,  71, "Trident of Fish Command"                                                        },
  {   72,  74, "Trident of Submission"                                                          },
  {   75,  79, "Trident of Warning"                                                             },
  {   80,  80, "Vacuous Grimoire"                                                               },
  {   81,  84, "Well of Many Worlds"                                                            },
  {   85,  90, "Wind Fan"                                                                       },
  {   91, 100, "Wings of Flying"                                                                },
}};
// Three rows carry a step. The robe's text ends in a colon for a numbered list; those of two
// scarabs open a parenthesis for their charges, while the other scarabs are plain rows.
static_assert(CoversRange(kMiscMagic5));

// A roll of 97-100 is thrown away and the same slot rolled again.
constexpr RangeTable<RangeRow, 13> kUsefulItems{{
  {  1,   8, "Bag of 100 Gold Pieces"           },
  {  9,  15, "Silver Coffer [\xAB'x \xAB'x 1']" },
  { 16,  22, "Iron Door [10'x 10' max.]"        },
  { 23,  30, "10, 100 gp Gems"                  },
  { 31,  44, "Wooden Ladder [24' long]"         },
  { 45,  51, "Mule [with saddle bags]"          },
  { 52,  59, "Open Pit [10 cu ft]"              },
  { 60,  68, "Potion of EXTRA HEALING"          },
  { 69,  75, "Rowboat [12' long]"               },
  { 76,  83, "Scroll of 1 Spell"                },
  { 84,  90, "Pair of War Dogs"                 },
  { 91,  96, "Window [2'x 4'x 2' deep]"         },
  { 97, 100, "",                  kRollSlotAgain },
}};
// The last row lets the table cover d100 although the kept entries share only 1-96; its text is
// never appended. A roll of 46 gives "Mule [with saddle bags]".
static_assert(CoversRange(kUsefulItems));
// clang-format on

// The tables by number 1..5.
constexpr std::array<dice::IndexedRows<RangeRow>, 5> kMainTables{
    kMiscMagic1.Indexed(), kMiscMagic2.Indexed(), kMiscMagic3.Indexed(), kMiscMagic4.Indexed(),
    kMiscMagic5.Indexed()};

// The sum of `count` separate rolls of a die of `sides`.
template <class Source>
int RollDice(Source& random, int count, int sides) {
  int sum = 0;
  // One draw per die makes middle sums likelier than extreme ones: 3d4 runs from 3 to 12 with
  // three calls of RollDie, where a single die would make its values equally likely. A count of
  // zero or less draws nothing and gives 0.
  for (int i = 0; i < count; ++i) sum += random.RollDie(sides);
  return sum;
}

// One entry of a numbered list: the spaced number, "> " and the entry.
template <class Text>
void AppendEntry(Text& item, int number, std::string_view entry) {
  // NumberText is used rather than BareNumber because the entries are joined without a separator:
  // the spacing it brings sets an entry apart from the one before.
  item += NumberText(number);
  item += "> ";
  item += entry;
}

// The beaker's potion count fixes how often it refills.
std::string_view BeakerFrequency(int potions) {
  // More potions mean fewer refills. Beaker passes 2..5, and four and five share the default.
  switch (potions) {
    case 2:
      return "1 each per day, 3 times per week.";
    case 3:
      return "1 each per day, 2 times per week.";
    default:
      return "1 each per day, 1 time per week.";
  }
}

// Draws the number of potions first, then each potion in turn through the potion generator, so the
// number of random draws varies with the count. A d4 of 2 gives three potions, the phrase "2 times
// per week" and a list numbered 1 to 3.
template <class Source, class Text>
void Beaker(Source& random, Text& item) {
  // The added 1 moves the d4 to 2..5, so a beaker never holds a single potion.
  const int potions = random.RollDie(4) + 1;
  item += BeakerFrequency(potions);
  item += " Potions:";
  for (int k = 1; k <= potions; ++k) {
    // The layout is that of AppendEntry, written out because the potion is not a ready text:
    // AppendPotionFrom rolls it and appends straight to the item.
    item += NumberText(k);
    item += "> ";
    // Whatever this call draws comes before the next potion's roll, so one potion is finished
    // before the next number is written.
    AppendPotionFrom(random, item);
  }
  item += ")";
}

// Makes one d100 roll for the figurine and a second only for the elephant, whose kind lands inside
// the parenthesis that the main row opened.
template <class Source, class Text>
void Figurine(Source& random, Text& item) {
  const RangeRow& kind = RollTable(random, kFigurines);
  item += kind.text;
  if (kind.step == kElephant) item += RollTable(random, kElephants).text;
  item += ")";
}

// Makes one d100 roll for the content and, for the two demon rows, a d3 for the type. Other
// contents cost no second draw.
template <class Source, class Text>
void IronFlask(Source& random, Text& item) {
  const RangeRow& content = RollTable(random, kFlaskContents);
  item += content.text;
  // BareNumber fits here, since the row's text already ends in a blank. A content roll of 55 and a
  // d3 of 2 give "Iron Flask (contains Demon Type 2)".
  if (content.step == kLesserDemon) item += BareNumber(random.RollDie(3));
  // The added 3 shifts the d3 to 4..6. A row has one step, so at most one of the two conditions
  // draws.
  if (content.step == kGreaterDemon) item += BareNumber(random.RollDie(3) + 3);
  item += ")";
}

// Rolls d100 for the recall and, on 100 alone, a d6 for the level of the two spells.
template <class Source, class Text>
void PearlOfPower(Source& random, Text& item) {
  const RangeRow& recall = RollTable(random, kPearlRecalls);
  item += recall.text;
  // NumberText is needed here, as "2 spells of level" ends without a blank, in contrast to the
  // flask's demon rows.
  if (recall.step == kTwoSpells) item += NumberText(random.RollDie(6));
  item += ")";
}

// A numbered list of `count` entries, each one roll of `table` on a die of `sides`.
template <class Source, class Text, std::size_t N>
void NumberedList(Source& random, Text& item, int count, const RangeTable<RangeRow, N>& table,
                  int sides) {
  // The count is already rolled when this loop starts, since it arrives as an argument; the
  // entries follow with one draw each. A necklace of prayer beads with count 3 and rolls of 2, 12
  // and 18 lists Atonement, Curing and Summons as entries 1 to 3.
  for (int k = 1; k <= count; ++k) AppendEntry(item, k, RollTable(random, table, sides).text);
  item += ")";
}

// Rolls the number of entries, then fills the slots one by one. A discarded roll costs an extra
// draw, so the slot count does not fix the number of d100 draws. Duplicates among the entries are
// kept.
template <class Source, class Text>
void RobeOfUsefulItems(Source& random, Text& item) {
  // The sum of 4d4 gives four to sixteen entries and is settled before the first of them is drawn.
  const int slots = RollDice(random, 4, 4);
  int number = 0;
  for (int slot = 1; slot <= slots; ++slot) {
    const RangeRow& entry = RollTable(random, kUsefulItems);
    // This test must come before AppendEntry, which would otherwise number and print the discarded
    // row. In slot 2 a roll of 98 sets the slot back to 1, the loop's increment raises it to 2
    // again, and the next roll fills it.
    if (entry.step == kRollSlotAgain) {
      --slot;  // the same slot again; the list keeps its 4d4 entries
      continue;
    }
    // The number grows only for entries that are kept, so the list runs 1, 2, 3 without gaps.
    AppendEntry(item, ++number, entry.text);
  }
  item += ")";
}

// Name + sub-table text + closing text.
template <class Source, class Text, std::size_t N>
void WithSubTable(Source& random, Text& item, const RangeTable<RangeRow, N>& table, int sides,
                  std::string_view closing) {
  // The die has to match the table: 100 where the table's static_assert names no die, 20 where it
  // names 20. The closing text is the caller's, because not every main row leaves a parenthesis
  // open.
  item += RollTable(random, table, sides).text;
  item += closing;
}

// Name + a number + closing text.
template <class Text>
void WithNumber(Text& item, const std::string& number, std::string_view closing) {
  // The caller has already rolled and formatted the number, which leaves the choice between
  // NumberText and BareNumber, and so the spacing, to each case of CompleteItem.
  item += number;
  item += closing;
}

// The special rows' steps; every sub-roll comes after the table's main roll.
template <class Source, class Text>
void CompleteItem(Source& random, const RangeRow& row, Text& item) {
  // The girdle's own table names the whole item.
  if (row.step == kGirdleOfGiantStrength) {
    // The main row's text is left out, or the item would name the girdle twice. This costs one
    // more d100 roll, and the function ends here because the sub-table's text needs no closing.
    item += RollTable(random, kGirdles).text;
    return;
  }
  // From here on the main row's text comes first, and each case only adds behind it.
  item += row.text;
  // One switch can serve all five tables because MiscStep gives each special row its own value.
  // The cases return the void result of a helper, so none falls through to the next.
  switch (row.step) {
    case kBagOfBeans:
      // 3d4 gives 3 to 12; with dice of 2, 4 and 1 the text becomes "Bag of Beans (7 beans)".
      return WithNumber(item, BareNumber(RollDice(random, 3, 4)), " beans)");
    case kBagOfHolding:
      return WithSubTable(random, item, kBagOfHoldingSizes, 100, ")");
    case kBagOfTricks:
      // The row's text ends in "is" without a blank, hence the spaced number.
      return WithNumber(item, NumberText(random.RollDie(10)), " - See Arbitrix, p. 138)");
    case kBeaker:
      return Beaker(random, item);
    case kBookOfInfiniteSpells:
      // The d8 is shifted to 23..30 pages: a 5 gives 27.
      return WithNumber(item, BareNumber(random.RollDie(8) + 22), " pages)");
    case kBracersOfDefense:
      return WithSubTable(random, item, kBracersClasses, 100, ")");
    case kCarpetOfFlying:
      // The string holds the inch mark and the closing parenthesis, where the bag of holding
      // passes only the parenthesis.
      return WithSubTable(random, item, kCarpetSizes, 100, "\")");
    case kCloakOfProtection:
      return WithSubTable(random, item, kCloakBonuses, 100, ")");
    case kCrystalBall:
      return WithSubTable(random, item, kCrystalBallExtras, 100, "");
    case kFigurine:
      return Figurine(random, item);
    case kHornOfValhalla:
      return WithSubTable(random, item, kHornMetals, 20, ")");
    case kIounStoneList:
      // The argument rolls one to ten stones before the list's first d20.
      return NumberedList(random, item, random.RollDie(10), kIounStones, 20);
    case kInstrumentOfTheBards:
      return WithSubTable(random, item, kInstruments, 20, ")");
    case kIronFlask:
      return IronFlask(random, item);
    case kJavelinOfLightning:
      // d4 + 1 gives 2 to 5 javelins, each number equally likely. The number is spaced because the
      // row's text ends in a colon.
      return WithNumber(item, NumberText(random.RollDie(4) + 1), ")");
    case kJavelinOfPiercing:
      // 2d4 gives 2 to 8, most often 5, unlike the flat d4 + 1 of the other javelin.
      return WithNumber(item, NumberText(RollDice(random, 2, 4)), ")");
    case kJewelOfFlawlessness:
      // Ten separate d10 rolls give 10 to 100 facets, bunched around 55, and use ten random draws.
      return WithNumber(item, BareNumber(RollDice(random, 10, 10)), " facets)");
    case kOintment:
      return WithNumber(item, BareNumber(random.RollDie(3)), " jars)");
    case kManualOfGolems:
      // No parenthesis is open here, so the closing text is a word with its own leading blank.
      return WithSubTable(random, item, kGolemMaterials, 20, " Golems");
    case kMedallionOfEsp:
      return WithSubTable(random, item, kMedallionRanges, 20, ")");
    case kNecklaceOfMissiles:
      return WithSubTable(random, item, kMissileSets, 20, ")");
    case kPrayerBeadList:
      // d4 + 2 gives 3 to 6 special beads, rolled before the beads themselves.
      return NumberedList(random, item, random.RollDie(4) + 2, kPrayerBeads, 20);
    case kPigments:
      return WithNumber(item, BareNumber(random.RollDie(4)), " Jars)");
    case kPearlOfPower:
      return PearlOfPower(random, item);
    case kPeriaptOfProofAgainstPoison:
      return WithSubTable(random, item, kPeriaptBonuses, 20, ")");
    case kFeatherToken:
      return WithSubTable(random, item, kFeatherTokens, 20, ")");
    case kRobeOfUsefulItems:
      return RobeOfUsefulItems(random, item);
    case kScarabOfEnragingEnemies:
      // The d6 is shifted to 19..24 charges: a 4 gives 22.
      return WithNumber(item, BareNumber(random.RollDie(6) + 18), " charges)");
    case kScarabOfInsanity:
      // The d8 is shifted to 9..16 charges: a 4 gives 12.
      return WithNumber(item, BareNumber(random.RollDie(8) + 8), " charges)");
    default:
      // Plain rows, with step 0, are finished once their text is in and cost no further draw.
      return;
  }
}

}  // namespace

// Rolls d100 on the chosen main table and hands the row to CompleteItem, which makes the item's
// further rolls. The item's text is appended to, never cleared.
template <class Source, class Text>
void AppendMiscMagicFrom(Source& random, int table, Text& item) {
  // An unknown number appends nothing and draws nothing, so the random sequence stays where it
  // was. The test also keeps the array index below within bounds.
  if (table < 1 || table > static_cast<int>(kMainTables.size())) return;
  // Tables count from 1 and the array from 0, so table 3 reads kMainTables[2], where a roll of 92
  // picks the jewel of flawlessness. The array can hold tables with different row counts because
  // Indexed() gives each the same type.
  CompleteItem(random, RollTable(random, kMainTables[table - 1]), item);
}

// The views refer to the constexpr tables without copying the rows. The last value of each repeats
// the die from that table's static_assert and from its roll, so a table moved to another die has
// to be changed in three places. A new sub-table reaches the checks only once it is listed here.
std::vector<TableView> MiscMagicTables() {
  return {
      {"Miscellaneous magic 1", kMiscMagic1, 100},
      {"Miscellaneous magic 1: bag of holding", kBagOfHoldingSizes, 100},
      {"Miscellaneous magic 1: bracers of defense", kBracersClasses, 100},
      {"Miscellaneous magic 2", kMiscMagic2, 100},
      {"Miscellaneous magic 2: carpet of flying", kCarpetSizes, 100},
      {"Miscellaneous magic 2: cloak of protection", kCloakBonuses, 100},
      {"Miscellaneous magic 2: crystal ball", kCrystalBallExtras, 100},
      {"Miscellaneous magic 3", kMiscMagic3, 100},
      {"Miscellaneous magic 3: figurines", kFigurines, 100},
      {"Miscellaneous magic 3: elephants", kElephants, 100},
      {"Miscellaneous magic 3: girdles", kGirdles, 100},
      {"Miscellaneous magic 3: horn of Valhalla", kHornMetals, 20},
      {"Miscellaneous magic 3: ioun stones", kIounStones, 20},
      {"Miscellaneous magic 3: instruments of the bards", kInstruments, 20},
      {"Miscellaneous magic 3: iron flask", kFlaskContents, 100},
      {"Miscellaneous magic 4", kMiscMagic4, 100},
      {"Miscellaneous magic 4: manual of golems", kGolemMaterials, 20},
      {"Miscellaneous magic 4: medallion of ESP", kMedallionRanges, 20},
      {"Miscellaneous magic 4: necklace of missiles", kMissileSets, 20},
      {"Miscellaneous magic 4: prayer beads", kPrayerBeads, 20},
      {"Miscellaneous magic 4: pearl of power", kPearlRecalls, 100},
      {"Miscellaneous magic 4: periapt of proof against poison", kPeriaptBonuses, 20},
      {"Miscellaneous magic 4: feather tokens", kFeatherTokens, 20},
      {"Miscellaneous magic 5", kMiscMagic5, 100},
      {"Miscellaneous magic 5: robe of useful items", kUsefulItems, 100},
  };
}

// Lets a caller with a dice::Random roll one numbered table directly, without going through a
// category. A number outside 1..5 leaves the string as it was.
void AppendMiscMagic(dice::Random& random, int table, std::string& item) {
  AppendMiscMagicFrom(random, table, item);
}

// Callers elsewhere see only the template's declaration, so these three lines produce the code
// that AppendMagicItemFrom links to. Dropping one breaks the link for callers of that pairing.
template void AppendMiscMagicFrom(dice::Random&, int, std::string&);
template void AppendMiscMagicFrom(dice::Generator&, int, std::string&);
template void AppendMiscMagicFrom(dice::Generator&, int, text::BufferText&);

}  // namespace vel::magic_items
