/*
 * Provides fixed word lists and spelling limits for half-orc names. First names are short and
 * stored whole, and a byname is either a whole word or a front set directly before a back. The two
 * sets of limits differ sharply, since bynames are made of ordinary words with double vowels and
 * letters that the first names shun. All of it is constant data, so it can be read from several
 * threads without locking.
 */
#pragma once
// Half-orcs: short, guttural names of g, k, r, z and sh with hard endings (-ash, -ug, -ak, -ul,
// -ok for men; -a, -ka, -sha, -ush for women), and bynames earned in a fight, joined from two
// words.

#include <string_view>

#include "names/name_data.h"

namespace vel::names::half_orc {

// No name here sets two vowels side by side, which is what the vowel limit of 1 in kFirstRules
// demands. Consonants may pile up to three, as in Azdrak with z, d and r. A new name with "aa" or
// "au" would fail the first limit even though no pair is banned by name.
inline constexpr std::string_view kMale =
    "Agrash Akdur Argul Azgul Badruk Bagrash Balgoth Bardug Barzak Borrug Brogg Bruzak Dagrok "
    "Dargul Dorgash Drogush Drukk Dugrash Durzog Forgul Gakrok Garzug Gholdak Gorzak Grakkus "
    "Grattuk Grezzak Grizzuk Grokk Grullak Gruzzog Gulrak Gurdash Harrok Hazgul Hrogar Hruzak "
    "Irgash Izgrul Jagrok Jurzug Kagrash Kargul Karzug Kazdar Kraggash Krugnar Kruzak Kurgath "
    "Lagrash Lugrash Lurzak Magrok Mazgul Morzug Mugrash Murgath Nagrok Nargul Nazzur Nogrash "
    "Nurzak Ogrash Okgul Orgash Orzul Rakgar Razgul Rogash Rugdar Ruzzak Sharzog Shorgak Skarg "
    "Skulzak Snagrok Sorgash Tagrash Tarzug Thakkar Thrugg Torzak Tragul Trogash Truzak Ugrash "
    "Ulgak Urdak Urzog Uzgul Vargash Vorgul Vrakkar Vruzak Wargul Worgash Zogrok Vurzak Zagrul "
    "Zarkug Zorgash Zugrok Zurdak Bakhul Dakhul Gakhul Makhul Rakhul Thakhul Urkhul Zakhul "
    "Brug Drak Gurk Hrak Krag Mokk Nurg Rukk Shug Tuzg Urg Vrog Zug Gulk Mosh Rash Tosh Ugash "
    "Vosh Zash Dorug Gorug Horug Korug Morug Torug Vorug Zorug Barok Darok Garok Harok Karok "
    "Narok Sarok Tarok Varok Zarok Bolgar Dolgar Golgar Kolgar Molgar Rolgar Tolgar Volgar "
    "Zolgar Grishak Grumak Gruzak Krishak Krumak Kruzzak Shrak Skrag Skrug Snarg Sturg Thrak "
    "Trakk Urzak Azdrak Bazdrak Gazdrak Kazdrak Mazdrak Razdrak Tazdrak Uzdrak Zazdrak Bogdush "
    "Dogdush Gogdush Mogdush Rogdush Togdush Ugdush Vogdush Ardug Burdug Dordug Gurdug Kordug "
    "Mordug Nordug Rurdug Kurdug Vurdug Agnak Bognak Dugnak Hagnak Mugnak Rognak Tugnak Zugnak "
    "Orrak";

// The ending does not tell this list from the men's: Baruk and Daruk stand here, while Badruk and
// Grattuk stand in kMale. Whether a name is a man's or a woman's is known only from the list it
// came from, so code that needs it later has to keep it alongside the name.
inline constexpr std::string_view kFemale =
    "Agra Akra Arsha Azka Bagra Barza Borra Brakka Dagra Gamsha Grasha Gorza Grenka Grizza Gulra "
    "Gurza Harza Hazka Irsha Izra Jagra Karza Kazra Korga Kraka Kruza Lagra Luzka Magra Mazka "
    "Morza Mugra Nagra Narka Nazra Ogra Orsha Orza Ragra Razka Rugra Sharza Shorka Skarra Sorga "
    "Tagra Tarza Thakka Torza Ugra Ulka Urza Uzka Varga Vorka Wargra Zogra Vurza Zagra Zarka "
    "Zorga Zugra Agush Bagush Dagush Gorush Hagush Korush Magush Morush Nagush Ragush Sorush "
    "Tagush Urush Vagush Zagush Brusha Drusha Grusha Krusha Musha Rusha Shusha Trusha Usha "
    "Vrusha Zusha Baltha Daltha Galtha Kaltha Maltha Raltha Saltha Taltha Ultha Valtha Zaltha "
    "Bazga Dazga Gazga Kazga Mazga Razga Tazga Uzga Vazga Zazga Borka Dorka Gorka Horka Korka "
    "Norka Torka Urka Zorka Gruda Kruda Bruda Druda Truda Vruda Skuda Bragga Brogga Dragga "
    "Grogga Krogga Trogga Vrogga Zogga Agrith Bagrith Dagrith Gorith Karith Magrith Ragrith "
    "Sagrith Tagrith Ugrith Zagrith Aruk Baruk Daruk Garuk Karuk Maruk Naruk Saruk Taruk Varuk "
    "Zaruk Bolgra Dolgra Golgra Kolgra Molgra Rolgra Tolgra Volgra Zolgra Ghasha Ghora Ghurza "
    "Ghazka Ghulra Ghorsha Ghaltha Ghukka Ghurra Ghezza Arzath Borzath Durzath Gurzath Korzath "
    "Murzath Torzath Urzath Zorzath Hrasha Hroka Hruzza Hrelka Bruzka Druzka Gruzka Kruzka Truzka "
    "Vruzka Azgra Bazgra Dazgra Gazgra Kazgra Mazgra Razgra Uzgra Zazgra";

// Bynames: whole ones, and fronts and backs that join into more.
inline constexpr std::string_view kFamily =
    "Ashgrinder Bonegnawer Chainbreaker Dustwalker Gravedigger Hidesplitter Ironhowl "
    "Mudstomper Oathbreaker Rockchewer Skullhewer Stormbellow Thornhide Wolfrunner";

// There are 35 fronts and 26 backs, or 910 pairs. Skull, Bone, Tusk, Fang, Scar and Gut are in
// both lists, so a plain join can double them. Thorn with hide gives Thornhide, which kFamily
// already holds as a whole name.
inline constexpr std::string_view kFronts =
    "Skull Bone Iron Blood Grim Ash Stone Storm Black Red Gore Wolf Boar Tusk Fang Scar Ember "
    "War Rage Gut Broken Cinder Dust Grave Rot Crag Thorn Bitter Hollow Rust Flint Night Dread "
    "Howl Mud";

// Long clusters come from fronts with heavy endings. Night with fang has "ghtf", four consonants
// and just inside kFamilyRules, but Night with breaker has "ghtbr", five and past it. The one back
// that opens with a vowel is axe, which gives "ea" after a front such as Bone.
inline constexpr std::string_view kBacks =
    "tusk jaw fang hide maw breaker splitter cleaver crusher hand fist back scar gut hammer "
    "axe biter ripper render skull bone born blade brow mane claw";

// First names, then family names: the longest vowel and consonant runs, the letters, pairs and
// ends banned, whether "q" needs "u".
inline constexpr LetterRules kFirstRules = {1, 3, "cpqx", "", "bcfjpqvwy", true};
// The first-name rules need no banned pairs, because a vowel limit of 1 already rules out any two
// vowels together. Here the limit is 2, for words like Blood and breaker, so the unwanted pairs
// have to be listed. The letters c, p and x are allowed again for claw, splitter and axe, and an
// ending in w for jaw and maw.
inline constexpr LetterRules kFamilyRules = {2, 4, "q", "ia io iu ua uo", "jqvz", true};

}  // namespace vel::names::half_orc
