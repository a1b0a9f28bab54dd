/*
 * Gathers the constant data for gnome names: whole first names, whole family names, two lists of
 * halves that join into more family names, and the spelling limits for each kind. The first-name
 * limits keep vowels apart almost entirely, while the family limits leave room for compound words.
 * The two lists of halves share several words, so which list a word is taken from decides both its
 * place in the name and its capital letter.
 */
#pragma once
// Gnomes: quick, bouncing names of doubled consonants and small endings (-o, -in, -le, -wick,
// -kin for men, -a, -i, -ina, -ella, -ip for women), and family names that sound like a
// tinker's workshop.

#include <string_view>

#include "names/name_data.h"

namespace vel::names::gnome {

// Names with q, such as Quibbin and Quix, depend on two settings in kFirstRules: the closing flag
// wants a u after q, and "ui" is absent from the banned pairs. Banning "ui" would shut out these
// names. Krinkle, with n, k and l together, shows the full run of three consonants.
inline constexpr std::string_view kMale =
    "Abbet Adwick Alfrin Ambril Anzel Arvo Babbet Balwick Barlo Bemwick Benno Berrin Bibwick "
    "Bildel Binkle Bippin Birro Bisket Blinwick Bobbet Boddle Bofwick Bonkin Boppo Borwick Brindo "
    "Bristel Brobbin Bubwick Buckle Buddo Bumkin Burrin Cobbet Coddin Colwick Corbo Crimble "
    "Crumwick Dabbo Dandle Darvo Diggle Dimwick Dinkin Dobbet Doffel Drummel Dubbin Dunwick "
    "Ebbo Eddle Elbo Emmick Enzel Erwick Faddo Fennick Fibbo Fiddin Figgo Filbert Fimbo Fizzo "
    "Flinwick Fobbet Fozzle Fribbin Fumbo Gabbo Gaddwick Gibbet Giddo Glibbin Gorvo Grubbet "
    "Gubbo Habbet Hobwick Hoddle Hubbin Iggin Izzo Jabbo Jibbet Jobwick Jubbin Kabbo Kibwick "
    "Kimble Kobbet Krinkle Labbo Libbet Lobwick Lubbin Mabbet Mibbo Mobwick Mozzle Mubbin Nabbo "
    "Nibbet Nimbo Nobwick Nubbin Obbet Oddwick Ozzo Pabbet Pibbo Pindle Pobwick Quibbin Quillo "
    "Rabbet Ribwick Robbin Rubbo Sabbet Sibbo Snibbin Sobwick Sprocko Tabbet Tibbo Tinwick "
    "Tobbin Tubbo Wabbet Wibbo Wizzle Wobwick Yabbo Zabbet Zibbo Zobwick Zubbin Alkin Barkin "
    "Corkin Dorkin Felkin Garkin Hemkin Jorkin Lumkin Merrick Nipkin Orkin Perkin Rimkin Sipkin "
    "Tamkin Wimkin Zerkin Bimnock Fennock Gildock Hannock Jibnock Kennock Mattock Pinnock "
    "Rannock Tinnock Wennock Zennock Alfo Bolo Cappo Dibbo Emmo Figo Gallo Hippo Ippo Jarro "
    "Kippo Lippo Mippo Noddo Oppo Pippo Rolbo Sappo Tippo Wello Zeppo Bertwick Cogwin Delvin "
    "Fidwin Gimwin Holwin Kelwin Linwin Mobwin Nedwin Podwin Ridwin Selwin Tedwin Wilwin "
    "Zedwin Abnix Bramix Fenix Gorix Lunix Nimix Quix Tobix Zanix";

// Many of these are built on a name from kMale: Fennock has Fennella, Cogwin has Cogwina and Abnix
// has Abnixa. Nothing in the code ties the two lists together, so adding or dropping a name in one
// leaves the other as it was.
inline constexpr std::string_view kFemale =
    "Abbina Adella Alfi Ambra Anzi Arvella Babbi Balwina Barli Bemmi Benna Berri Bibbi Bildina "
    "Binna Bippa Birri Biskella Blinna Bobbi Boddina Bonni Boppa Brindi Bristella Bubbi Buddina "
    "Bumbella Burri Cobbina Coddi Colli Corbina Crimbella Dabbi Dandi Darvina Diggi Dimmi "
    "Dinkella Dobbina Doffi Drummi Dubbina Ebbi Eddina Elbi Emmi Enzi Erwina Faddi Fenni Fibbi "
    "Fiddina Figgi Filba Fimmi Fizzi Flinna Fobbina Fozzi Fribba Fumbi Gabbi Gaddina Gibbi "
    "Giddina Glibba Gorvi Grubbi Gubbina Habbi Hobbina Hoddi Hubbella Iggi Izzi Jabbi Jibbina "
    "Jobbi Jubbella Kabbi Kibbina Kimmi Kobbi Krinni Labbi Libbina Lobbi Lubbella Mabbi Mibbina "
    "Mobbi Mozzi Mubbella Nabbi Nibbina Nimmi Nobbi Nubbella Obbi Oddina Ozzi Pabbi Pibbina "
    "Pindi Pobbi Quibba Quilli Rabwina Ribbina Robbi Rubbella Sabbi Sibbina Snibbi Sobbi Sprocka "
    "Tabbi Tibbina Tinni Tobbi Tubbella Wabbi Wibbina Wizzi Wobbi Yabbi Zabbina Zibbi Zobbi "
    "Zubbella Alkip Barwip Corlip Dorrip Felwip Garlip Hemwip Jorwip Lumlip Merwip Nipwip Orwip "
    "Pertip Rimlip Siplip Tamwip Wimlip Zerwip Bimella Fennella Gildella Hannella Jibella "
    "Kennella Mattella Pinella Rannella Tinella Wennella Zennella Alfina Bolina Cappina Dibbina "
    "Emmina Figina Gallina Hippina Ippina Jarrina Kippina Lippina Mippina Noddina Oppina Pippina "
    "Rollina Sappina Tippina Wellina Zippina Bertina Cogwina Delvina Fidwina Gimwina Holwina "
    "Kelwina Linwina Mobwina Nedwina Podwina Ridwina Selwina Tedwina Wilwina Zedwina Abnixa "
    "Bramixa Fenixa Gorixa Lunixa Nimixa Quixa Tobixa Zanixa";

// Family names: whole ones, and fronts and backs that join into more.
inline constexpr std::string_view kFamily =
    "Cogsworthy Fizzlebang Gearwhistle Sprocketeer Tinkertop Puddlegear Wobblesprock "
    "Bumblecog Doodlewick Springheel Clatterpot Fiddlesprat Nimblegear Pocketwhirl";

// The 32 fronts and 24 backs give 768 pairs. Eight words stand in both lists (cog, gear, spring,
// sprocket, tinker, whistle, fiddle and kettle), so eight of those pairs set a word beside itself,
// as in Cogcog. Others repeat a whole name from kFamily, such as Tinkertop.
inline constexpr std::string_view kFronts =
    "Cog Gear Spring Sprocket Tinker Fizzle Whistle Tumble Wobble Bumble Fiddle Nimble Puddle "
    "Doodle Clatter Copper Kettle Bramble Thimble Bobble Jingle Spindle Twiddle "
    "Rattle Widget Bauble Trinket Noodle Crinkle Sparkle Dabble Wimble";

// The backs all open with a consonant, so two vowels never meet at the join. Clusters can grow
// there instead: Spring with spark gives "ngsp", four consonants and still within kFamilyRules,
// while Spring with sprocket gives "ngspr", five and over the limit.
inline constexpr std::string_view kBacks =
    "wick spark whistle sprocket gear cog bottom spring top toe nose pocket pot whirl "
    "bang fuse lock bell kettle wheel spinner tinker fiddle ticker";

// First names, then family names: the longest vowel and consonant runs, the letters, pairs and
// ends banned, whether "q" needs "u".
inline constexpr LetterRules kFirstRules = {2,       3,   "", "ae ao ea eo ia io oa oe ua ue uo",
                                            "hjqvy", true};
// The pairs "ea" and "oe", banned in first names, are allowed here because gear and toe contain
// them. An ending in y is allowed too, which Cogsworthy needs. The limit of four consonants lets a
// front with one closing consonant meet a back that opens with three, as the "tspr" of
// Sprocketspring does.
inline constexpr LetterRules kFamilyRules = {2, 4, "", "ao eo ia io oa uo", "jqv", true};

}  // namespace vel::names::gnome
