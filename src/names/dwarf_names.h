/*
 * Holds, as compile-time text, the raw material for dwarf names: first names for men and for
 * women, whole clan names, word halves to be joined into further clan names, and two sets of
 * spelling limits. Each list is one string of words parted by single spaces, so a reader has to
 * split it before it can draw a word. The first set of limits goes with the first names and the
 * second with the clan names. Nothing here runs or changes, and the views point into string
 * literals that last as long as the program.
 */
#pragma once
// Dwarves: hard, rolling names of the deep halls, with the clusters of stone-cutters' speech
// (dr, gr, mb, rgr), first names ending in -ik, -ur, -rim and -ek for men and -a, -dis, -hild
// and -run for women; clans are named for metal, stone and craft.

#include <string_view>

#include "names/name_data.h"

namespace vel::names::dwarf {

// The compiler glues neighbouring literals together with nothing in between, so the space before
// each closing quote is what parts the last word of one line from the first word of the next.
// Without it "Bardok" and "Barrim" would fuse into "BardokBarrim". The last line has no word after
// it and ends without a space.
inline constexpr std::string_view kMale =
    "Adrim Agnar Albrik Aldur Alrek Ambrik Angrund Arnuk Audgar Asbrand Baldrek Balgrun Bardok "
    "Barrim Belgor Bergrin Bodrik Bolgrum Borrik Brakkur Bramnir Brandur Brokkar Brondar Bruldan "
    "Bulgrim Burik Buldrek Bardrun Bergan Dagmir Dalgrun Darnek Davrin Delgrim Dorgun Dormak "
    "Dornar Drakkan Draumir Drogrun Dulgar Durbek Durgrim Durnik Dvalrek Dwarrin Dolmek Dargan "
    "Derrik Eggur Eldrak Elgrim Embrek Erdrik Ergund Eskar Ekkar Eirbrand Esgrun Falgrun Faldur "
    "Farrik Felgar Fennir Fordrik Frambur Frodrek Fulgrim Gadrun Galdrek Gammur Gandrek Garrum "
    "Geldur Gerrik Gimrak Glomrik Gorrim Gorbek Grimbald Grimnak Grodur Grumli Gulbrand Gundrik "
    "Gurdak Guthrak Hadrek Hakkon Haldur Hallik Hamrek Hargun Harmek Hedrim Helgrun Holdrek "
    "Hornak Hrodmar Hulgar Hundrek Ivrik Imrak Isgrim Irdun Jarnak Jorrik Jolgar Jukrim Kaldrek "
    "Kargun Karrik Keldor Kelgrim Kilrak Kolbrand Kordrek Korrin Kragg Kromnir Kulgar Kurdrin "
    "Kettrik Lodrek Lokkar Lorgrim Lundar Lurik Magnar Malgrun Mardok Morgrim Mordrek Mudrik "
    "Mulgar Murnak Merrik Nalgrim Nardun Nodrik Norgan Nulbrek Odgrim Olbrek Ormund Orrik Oskrim "
    "Otbrand Ragnur Ralgrim Randrek Rodgar Rokkan Roldur Rumnak Rundrik Rurgrim Sandrek Skaldur "
    "Skorri Skurnak Snorrik Soldrek Storrim Sturrik Sulgrim Sverrik Tabrek Talgrun Tharbek "
    "Thordrak Thorgrun Thrand Thrumbar Thungar Tobrek Torrik Tulgar Turnak Ubrek Ulgrim Ulrek "
    "Undrak Urgan Urrik Valdrek Vargrim Vendur Vigrim Volbrek Vordak Ymrik Yorgrum Bofrik Dumbrek "
    "Gambrik Hembur Krumbor Ombrek Rambur Tumbrik Vambrek Garmund Hormund Kelmund Tormund Balmund "
    "Brogan Drummik Gaddur Haggrim Naggur Ruddrek Thuddrik Belrak Dorrak Fenrak Gorrak Holrak "
    "Murrak Torrak Vulrak Agrund Bodrund Hagrund Korund Mograd Skarrund Tharrund Borgan Durgan "
    "Hrolgan Stonar Adbrek Drumnar";

// The order is roughly alphabetical from Adra to Ymra and then starts again at Ardhild, so the
// list must not be searched as if it were sorted. Arnhild, with r, n and h in a row, sits exactly
// at the three consonants that kFirstRules allows.
inline constexpr std::string_view kFemale =
    "Adra Agna Albra Aldis Ambra Arnhild Asdis Audra Baldis Balra Bardis Belgra Berga Bodhild "
    "Bolda Borghild Brakka Bralda Brenna Brokka Dagna Dalla Darna Delga Dergis Disa Dolgra Dorra "
    "Dranna Drisa Dulla Durna Eldra Elgra Ergis Eskra Falda Farra Felda Fenna Fjora Fulda Gadda "
    "Galdis Garra Gisla Glenna Gorna Grenda Grimhild Gudra Gulla Gunnra Gurna Hadda Halda Hedra "
    "Herdis Hilka Holda Hrefna Idra Ilka Imbra Irda Isgerd Jarna Jorra Jolna Kadra Kalda Karna "
    "Kelda Kilda Kolla Kordis Kragna Kulla Lodra Lunda Magna Malda Marra Morgra Mulda Murna Nalda "
    "Narra Nodra Norna Nulda Odda Ormhild Orra Oskra Ottla Ragna Ralda Randis Rodda Rolga Rumna "
    "Runa Skalda Skorra Solda Storra Sulga Svala Talda Thora Thorgerd Thrunna Tolda Torra Tulla "
    "Turna Ulda Ulga Undra Urda Urra Valda Varra Vedra Volda Vorna Ymra Ardhild Bergrun Dagrun "
    "Eldrun Hallrun Ingrun Kolrun Thorrun Ulfrun Valrun Asgerd Brangerd Dalgerd Skardis Torgis "
    "Vandis Hallgis Amdis Bramdis Gerdis Heldis Kaldis Mordis Stordis Thurdis Ulfdis Vardis "
    "Brimhild Dorhild Gunhild Kelhild Marhild Orhild Stonhild Thorhild Valhild Yrhild Drumra "
    "Gamra Humra Kimra Lumra Tumra Burra Gurra Hurra Kurra Mudda Nudda Ruda Aldrun Bordrun Gordrun "
    "Hildrun Kardrun Mardrun Skadrun Tordrun Brakna Dorna Fenka Garka Helka Jorka Morka Sigra "
    "Sterka Torka Velka Brunna Dunna Grunna Hunna Kunna Munna Tunna Agda Belda Borda Dagda Gelda "
    "Hirda Jorda Korda Mirda Sorda Varda Bodra Fridra Hadra Kedra Mildra Ordra Tedra Vildra Yrda";

// Whole clan names, and the fronts and backs that join into more.
inline constexpr std::string_view kFamily =
    "Anvilborn Axemantle Barrelbrow Boulderback Cinderdelve Deepdelver Emberhelm Flintmantle "
    "Forgewright Granitebrow Hammerdeep Ironshanks Oreseeker Rockhewer Runecarver Stonehollow "
    "Tunnelwarden Hornbrand Gravelbeard Thunderdeep Coalbiter Magmaborn Ashanvil Bellowhand";

// A front carries the capital letter of the finished name, so "Iron" and "beard" give "Ironbeard".
// The 45 fronts and 30 backs make 1350 pairs, and some of these repeat a whole name from kFamily:
// Anvil with born is Anvilborn, Ash with anvil is Ashanvil.
inline constexpr std::string_view kFronts =
    "Iron Stone Gold Silver Copper Bronze Brass Steel Flint Granite Anvil Hammer Forge Deep Grim "
    "Coal Ember Frost Rock Ore Gem Rune Axe Battle Helm Bold Broad Stout Black Red Grey Thunder "
    "Cinder Boulder Marble Slate Basalt Tin Lead Cobalt Oak Ash Crag Gravel Cavern";

// Backs stay in lower case because they land in the middle of a word. The ones that open with a
// vowel are axe, anvil and arm, and the fronts that end in a vowel end in e, so vowels can meet at
// the join only as "ea", as in Stoneaxe.
inline constexpr std::string_view kBacks =
    "beard brow fist hand helm shield axe maul delve forge born heart mantle bender breaker "
    "cutter hewer smith anvil mane braid arm back tooth jaw keeper warden hold guard vein";

// First names, then family names: the longest vowel and consonant runs, the letters, pairs and
// ends banned, whether "q" needs "u".
inline constexpr LetterRules kFirstRules = {
    2, 3, "cqxz", "ae ea ia ie io iu ua ue ui uo eo oe", "hjvwy", true};
// Looser than the first-name rules because joined words need it. Black with shield puts c, k, s
// and h in a row, which is four. The pairs "ea" and "ie" are left off the ban for beard and
// shield, c, x and z are allowed for Copper, Axe and Bronze, and endings in h and w for tooth and
// brow. As q is barred outright, the closing flag matters only if q is taken off that list.
inline constexpr LetterRules kFamilyRules = {2, 4, "q", "ao eo ia io iu oe uo yi", "jqvz", true};

}  // namespace vel::names::dwarf
