/*
 * Keeps the vocabulary for halfling names as constants, together with the limits on how such names
 * may be spelled. A first name is taken whole from one of two lists, and a family name is either
 * whole or one front followed by one back. The plant and country words serve twice, as women's
 * first names and as fronts of family names. The lists are plain text without an index, so the
 * number of names is known only after splitting at the spaces.
 */
#pragma once
// Halflings: short, round country names (-o, -by, -win, -wick and -kin for men; flowers, herbs
// and -ie, -a for women), and family names of field, hedge and larder joined into one word.

#include <string_view>

#include "names/name_data.h"

namespace vel::names::halfling {

// The list falls into several roughly alphabetical stretches, with a fresh start at Amby after
// Yemwick, so a name already present may stand far from where the alphabet would put it. Look
// through the whole list before adding one, since a repeated name would be drawn more often where
// each entry has an equal chance.
inline constexpr std::string_view kMale =
    "Albo Alder Alfric Ambrin Anwick Arbo Ardle Ashby Barlow Bartle Basso Benbo Benwick Berrin "
    "Bibbs Bildry Bobbin Bodric Bolwin Bramley Brindle Brom Brookin Bunce Burdock Cabble Calbo "
    "Camber Cobley Coddry Collard Corby Cubby Dabney Dandel Darby Delbo Denby Derwin Dibble "
    "Dobson Dodwin Dollop Donby Dorrin Edbert Edlo Elbert Emmet Erbo Fabbin Falco Fenwick Filbo "
    "Fodric Fosbert Fulbert Galbo Garwin Gilby Gladwin Goff Grigby Gubbin Habbin Halbo Hamlin "
    "Hanbury Harbin Hedwin Hembry Henwick Hildo Hobart Hodge Holby Hopkin Ibbin Jemmo Jobbin "
    "Kedwin Kemble Kipwin Larkin Lemwick Linbo Lobbin Lodwin Lollo Lonbo Lovel Lubbin Madric "
    "Marbo Matwin Melbo Merrin Milbo Minto Mobley Mordo Mundo Nebbin Nedbo Nibbs Nobby Nolbo "
    "Odbert Oddo Ollo Olwin Osbo Padbo Padwin Pelbo Pemble Perbo Pimble Pipwin Podmore Poldo "
    "Pollard Radbin Ralbo Ranwick Redwin Ribbin Robbo Rodbert Rolby Rumble Samlo Sedric Selbo "
    "Sibley Sidwell Sprig Tabbin Tedbo Tibbald Tilbo Timwick Todwin Tolbo Tomkin Tubbs Tuckwin "
    "Ulbo Wadric Walbo Wardle Watkin Wemble Wendle Wibbin Wilbo Wimble Wilkin Wobbin Wolbo Yarbo "
    "Yemwick Amby Bardo Bindle Bramwin Buddle Cabbot Cobbin Crumb Dibbin Dobkin Dumble "
    "Eddrin Elwin Fennel Fidget Gilwin Hobkin Hollin Humble Jollin Kibby Lobkin Mallow "
    "Mumble Nubbin Oswin Pabby Pennick Pudding Rumbold Sandel Tansel Tobby Tumbler Wigby "
    "Wimpole Ambo Barto Cosmo Dando Fiddo Jando Kimbo Pando "
    "Sando Tando Wando Alwin Belwin Cadwin Dunwin Fenwin Gadwin Holwin Lanwin Marwin Tamwin";

// Hazel, Heather, Clover, Tansy, Willow and others are also in kFronts, so a first name can meet a
// family name built on the same word, such as Hazel Hazelwood. The plant names set the pace for
// kFirstRules: Foxglove has x, g and l in a row, and Rushlight reaches three consonants twice,
// with "shl" and "ght".
inline constexpr std::string_view kFemale =
    "Aster Bluebell Bryony Camomile Clover Cowslip Dahlia Fennella Foxglove Heather Hazel Holly "
    "Iris Ivy Jonquil Juniper Lavender Lilac Mallowy Marjoram Meadow Mint Nettle Olive Rosemary "
    "Saffron Sage Sorrel Tansy Teasel Thyme Tulip Verbena Violet Willow Yarrow Adda Alba Bella "
    "Belinda Berta Betsy Bimmie Binnie Blossom Brambelle Cammie Cissy Clemmie Cobbie Dilly "
    "Dimity Dolly Dora Dotty Effie Elsie Emmie Essa Flossie Gertie Gilly Hattie Hettie Hilly "
    "Hollis Jenny Jessamy Kitty Letty Libby Lottie Mabel Maisie Mattie Meggie Millie Nell "
    "Nettie Nora Olly Pattie Peggy Phoebe Pippa Polly Posy Queenie Rosa Sally Sukie Tabby "
    "Tessie Tilly Trudy Amsel Bramble Briony Campion Celandine Chervil Cicely Columbine Daisel "
    "Dewberry Elderberry Fumitory Hawthorn Hyssop Larkbell Madder Mayweed Medlar Mugwort "
    "Mulberry Periwinkle Pimpernel Quince Rosehip Rowan Rushlight Snowdrop Speedwell Sweetbriar "
    "Tormentil Valerian Vetch Woodbine Abbie Addie Annet Bessa Bettina Biddy Bonnie Cally Connie "
    "Daffy Della Dinah Dodie Edie Ellie Etta Fay Florrie Franny Hanna Hennie Ibbie "
    "Jessie Josie Kettie Lally Lettice Linnie Lolly Lulla Marla Mimsy Nessa Oddie "
    "Pansette Pennie Pollie Prudie Rennie Rosalba Sadie Sibby Tibby Tilda Tottie Vinnie "
    "Welly Wennie Winna Amble Barley Bramwen Brindy Clarry Dumpling Figgy Ginger Honey Jammy "
    "Maple Muffin Nutmeg Pepper Plummy Sugar Tibbet Tippy Treacle Wimsy Mellow Posset Wrenna "
    "Bettony Hollyhock Kerria";

// Family names: whole ones, and fronts and backs that join into more.
inline constexpr std::string_view kFamily =
    "Applecheek Barrelhoop Bramblethorn Butterchurn Cobblehearth Dewdrinker Elderwhistle "
    "Fernhopper Hearthwarden Kettleburrow Larderwell Mossybank Nettlewick Pantryhill "
    "Puddingstone Rootcellar Supperfield Thistletuft Tuckaway Warmbottom";

// The 38 fronts and 26 backs make 988 pairs. Brook, Bush, Kettle and Meadow are in both lists and
// can meet themselves in a plain join. Nettle with wick gives Nettlewick, which is also a whole
// name in kFamily, so that name can be reached in two ways.
inline constexpr std::string_view kFronts =
    "Apple Barley Bramble Brook Bush Butter Clover Copper Dewy Elder Fern Hay Hazel Heather Hedge "
    "Honey Kettle Marsh Meadow Mill Moss Nettle Oat Pebble Plum Puddle Reed Rush Sorrel Straw "
    "Sweet Tansy Teasel Thistle Thorn Tumble Wheat Willow";

// Since each back opens with a consonant, a join never lengthens a run of vowels, but it can
// lengthen a run of consonants. Moss with brook gives "ssbr", four and still allowed by
// kFamilyRules, while Moss with sprout gives "ssspr", five and too many.
inline constexpr std::string_view kBacks =
    "bank barrel basket bottom brook burrow bush dale down field foot hill hollow kettle leaf "
    "meadow pot ridge root stone thatch wick wood well seed sprout";

// First names, then family names: the longest vowel and consonant runs, the letters, pairs and
// ends banned, whether "q" needs "u".
inline constexpr LetterRules kFirstRules = {2, 3, "", "aa ae ao ii oa ua uo uu yi", "jqvz", true};
// No letter is banned in either set, so the limits rest on runs, pairs and endings. Four
// consonants are allowed here against three for first names, which lets through joins such as
// Fernbrook with its "rnbr". The pairs "ae" and "ua" are banned for first names but not here, so a
// name that passes this set may still fail the other.
inline constexpr LetterRules kFamilyRules = {2, 4, "", "aa ao ii oa uo uu yi", "jqvz", true};

}  // namespace vel::names::halfling
