/*
 * Supplies the word lists and spelling limits from which elf names can be drawn or judged. First
 * names are stored whole, while house names come either whole or as a front and a back to be
 * joined. The halves are cut so that a front closes on a consonant and a back opens on a vowel or
 * y, which keeps the joins smooth without any linking letter. The identifiers are the same as in
 * the other peoples' headers, and the enclosing namespace is what lets them be included together.
 */
#pragma once
// Elves: long, flowing names of liquid sounds (l, n, r, s, th, v) and open vowels, never a hard
// k, j, x or z; men's names end in -ion, -ar, -or, -is and -ith, women's in -a, -iel, -eth and
// -wen. Houses take old words of the forest and the stars, joined from two syllables.

#include <string_view>

#include "names/name_data.h"

namespace vel::names::elf {

// After Ysandir the order starts over at Aeris, and from there the names come in groups that share
// an ending, such as -is, -as, -ith, -an and -orn. A new name can join its group, but code must
// not count on the whole list being sorted. Elthorin, with l, t and h together, already uses all
// three consonants that kFirstRules permits.
inline constexpr std::string_view kMale =
    "Aelorin Aerandil Alathir Alerion Almareth Althorin Amarion Anaril Andrelis Arelion Athiran "
    "Avarion Caelith Calarion Carathil Celandor Cerelion Ciradan Daelin Dalathir Delarion "
    "Elandor Elarion Elathir Elerin Elorian Elthorin Elvarin Emrathil Enavar Erelith Evandril "
    "Faelor Falarion Faranor Felarin Fenathil Gavarin Gilanor Glaedrin Halamar Haldiran Helarion "
    "Hiraneth Ialathor Idrilon Ilarion Ilvarin Imrathil Iravel Isanor Ithelar Ivarion Laerion "
    "Larathil Lavarin Lerion Lithuvar Lorandil Loreth Luthael Maelor Malathir Melandor Melarion "
    "Mirathil Mirethor Myrion Naeril Nalthiran Navarel Nerithas Nimrathor Nivaelin Olarion "
    "Olvandir Orathel Orilan Orvandel Paelinor Pharion Phelarin Quaelin Quarathil Quelarion "
    "Quinathor Raelith Ranathil Relarion Rhovanel Rilathor Ruvarin Saelorin Salathir Selarion "
    "Serathil Sevanor Silvaran Sylvarin Taelorin Talathir Tarandil Thaelor Thalarion Tharinel "
    "Thelandir Thirivel Tirathil Ularion Umathil Vaelorin Valarion Varathil Velandor Verathil "
    "Vilarion Voranel Yaelin Yalathir Ylarion Ysandir Aeris Aladris Amaris Arlen Aulis Calis "
    "Cevris Delis Elandis Ferris Halis Ilvis Lanis Lothis Maeris Nelis Orris Pelis Ravis Selvis "
    "Sorris Tavis Thelis Valis Aelas Belanas Corelas Dravas Elvas Faelas Hennas Ilmas Lorelas "
    "Maenas Nimas Orelas Salvas Theras Viras Aedith Belith Calith Dorith Elith Farith Gelith "
    "Haerith Ilith Lorith Merith Nolith Peralith Senith Thorith Velith Aedan Belran Caelan Delvan "
    "Elran Faeran Galvan Hirvan Ilran Lovan Mirvan Nevran Orvan Selvan Tiran Vaelan Arvethorn "
    "Belthorn Caldorn Elthorn Faldorn Ilthorn Lathorn Melthorn Nerthorn Sethorn Tholdorn "
    "Velthorn Aerion Belion Calion Delion Elion Faelion Halion Ithelion Lorion Maelion Nerion "
    "Oriandel Pelion Relion Selion Thalion Vaelion Aeron Beron Caeron Delron Elvron Feron Gilron "
    "Hathron Ilvron Leron Maeron Neron Saeron Thoron Vaeron Yeron Aelvar Belar Celar Delmar "
    "Elamar Faelar Gilmar Hiramar Ilmar Lomar Melmar Nolmar Selmar Thamar Velmar";

// Line breaks between the literals leave no trace in the string, so a piece that holds a single
// name, such as "Caelia ", works like any longer one as long as it keeps its closing space. A
// doubled space would be just as harmful as a lost one: code that cuts at each space would find an
// empty name there.
inline constexpr std::string_view kFemale =
    "Aelira Aerilwen Alaya Alessa Almara Althessa Amara Anaria Arathiel Ariella Aslia Avaria "
    "Caelia "
    "Caelanthe Carasiel Celaria Cerisse Ciria Daelia Dalanthe Delaria Elandra Elaria Elathiel "
    "Elenia Elessa Eliria Elora Elvanna Emriel Enaria Erelia Evanthe Faelia Falaria Faranwen "
    "Felissa Fenaria Gaelira Galaria Gilanwen Haliva Helaria Hirana Ialanthe Idriel Ilaria "
    "Ilvanna Imriel Iravia Isara Ithelia Ivaria Laeria Larathiel Lavanna Leriel Lithia Lorana "
    "Lorelia Luthiel Maelira Malaria Melanwen Meliria Mirathiel Mireth Myria Naeria Nalanthe "
    "Navaria Neriel Nimria Nivaela Olaria Olvanna Orathiel Orilia Orvanna Paelia Pharia Phelia "
    "Quaela Quarathiel Quelaria Quinara Raelia Ranathiel Relaria Rhovanna Riliel Ruvaria Saelira "
    "Salathiel Selaria Serathiel Sevanna Silvara Sylvara Taelira Talanthe Taralia Thaela "
    "Thalaria Tharinwen Thelaria Thiriel Tirania Ularia Umariel Vaelira Valaria Varathiel Velanna "
    "Verania Vilaria Vorania Yaela Yalanthe Ylaria Ysara Aedwen Belwen Calwen Delwen Elwen Faewen "
    "Galwen Hirwen Ilwen Lirwen Maewen Nelwen Orwen Selwen Tirwen Vaelwen Aeleth Beleth Caleth "
    "Deleth Eleth Faeleth Galeth Haleth Ileth Lorethia Maeleth Neleth Oleth Peleth Seleth Thaleth "
    "Valeth Aeliel Belriel Caeriel Delriel Elriel Faeriel Galriel Hiriel Ilriel Loriel Maeriel "
    "Neriliel Oriel Pelriel Seriel Thaliel Vaeriel Ysriel Aelis Belis Caelis Delisse Elis Faelis "
    "Helis Ilis Loris Maelis Nelisse Olis Pelisse Selis Thelisse Vaelis Aessa Belessa Calissa "
    "Delessa "
    "Fenessa Halessa Ilessa Lorissa Maressa Nerissa Olessa Pelessa Saressa Thelessa Valessa "
    "Aelanna Belanna Corianna Delianna Elianna Faelanna Halanna Ilianna Loranna Maelanna Nelanna "
    "Oranna Selanna Thalanna Vaelanna Ysanna Aeva Belva Caelva Delva Elva Faeva Helva Ilva Lorva "
    "Maeva Nelva Orva Selva Thelva Velva";

// Houses: two syllables of the old tongue, and a few whole names.
inline constexpr std::string_view kFamily =
    "Aelinthas Caladhren Elessaran Faerandil Ilvanthar Lorethiel Mirrowyn Naelathis Quenvaris "
    "Silvanthir Thalerion Vaelorith Yllendrae Amranthis Celethorn Ithelmar Sarevanthe Nimrothiel";

// Each front ends in a single l, n or r. Together with backs that open on a vowel or y, this means
// a join adds no consonant cluster: Thal and andir give Thalandir. A new front ending in two
// consonants or in a vowel would end that. The 30 fronts and 20 backs make 600 pairs.
inline constexpr std::string_view kFronts =
    "Ael Amar Cael Calen Elen Elor Fael Gilen Ilar Ilven Ithel Laer Loren Mael Mirel Nael Nimar "
    "Olen Quel Rhil Sael Silen Sylar Tael Thal Thiren Vael Valen Yl Ysel";

// A back decides how the house name ends, so its last letter has to stay clear of the endings
// banned in kFamilyRules. The ones here close on r, s, n, h or l. Inside a back the longest
// cluster is the "ndr" of endral, which is already at the limit of three.
inline constexpr std::string_view kBacks =
    "andir anthas arion aseth athil avar endral erith essir ethor iandar ilmar inor ithas ivaen "
    "oneth orath ovael uthis ynor";

// First names, then family names: the longest vowel and consonant runs, the letters, pairs and
// ends banned, whether "q" needs "u".
inline constexpr LetterRules kFirstRules = {
    3, 3, "jkxz", "gd gt dg dt td tg pt tp bd db cg gc", "bcdfgjkpqtvwxz", true};
// The values match kFirstRules, but the two are separate objects, so a change to one does not
// reach the other. The long list of banned endings leaves h, l, m, n, r and s as the consonants a
// name may close on, besides y. The banned pairs are hard stops side by side, such as "gd" or
// "pt". The letters are in lower case while names open with a capital, so a check must fold case
// for the first letter to count.
inline constexpr LetterRules kFamilyRules = {
    3, 3, "jkxz", "gd gt dg dt td tg pt tp bd db cg gc", "bcdfgjkpqtvwxz", true};

}  // namespace vel::names::elf
