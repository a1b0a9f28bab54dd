/*
 * Stores the human name lists and the spelling limits that go with them, all as constants. First
 * names are complete, whereas family names are either complete or put together from the start and
 * the end of a place name. Some of the starts, such as Ald and Wil, are not words by themselves
 * and make sense only with a back attached. The limits are the mildest about vowels: they cap the
 * length of a run but ban no pair of vowels.
 */
#pragma once
// Humans: the old names of the kingdoms, plain and many-rooted (-ric, -win, -bert, -mund for
// men, -a, -ith, -ine, -wen for women), and family names after a place: a wood, a ford, a hall
// or a hill.

#include <string_view>

#include "names/name_data.h"

namespace vel::names::human {

// Four roughly alphabetical stretches follow one another, starting at Adelric, Acelin, Aldric and
// Alder, so the list as a whole is not in order. Aelfric touches both limits of kFirstRules at
// once, with two vowels in "ae" and three consonants in "lfr". Lowering either number would shut
// out names that are already here.
inline constexpr std::string_view kMale =
    "Adelric Aldous Aldwin Almer Alwyn Ambric Anselm Ansgar Arnulf Aubrey Audric Baldwin Bartram "
    "Benedikt Bertil Bertold Brandt Brice Colm Conrad Corvan Cuthbert Darian Denholm Dietric "
    "Donal Dunmore Eadric Edwin Egbert Eldred Emeric Engel Erland Ewald Falko Fenton Florian "
    "Folker Fulke Garin Gerald Gerwin Gilbert Giles Godfrey Gunther Halbert Hale Harald Hartwin "
    "Helmer Herrick Hewett Hugh Ingram Isembard Ivo Jarvis Jasper Joscelin Kenric Lambert "
    "Leofric Leopold Lorcan Lothar Ludo Lyman Mainard Marek Matthias Maurin Merrick Morcant "
    "Nevin Norwin Olfric Orrin Osmund Oswald Otmar Piers Radulf Ragnall Ranulf Reinhold Renard "
    "Rhodri Ricard Roderic Rolf Rupert Sebold Simeon Stellan Sweyn Tancred Taran Theobald "
    "Thurstan Tobias Torsten Ulric Valter Varin Walden Waleran Walter Warin Werner Wilmot Wistan "
    "Wolfram Wymond Acelin Adalbern Aelfric Alberic Aldhelm Amalric Anscom Arnald Athelstan "
    "Aylwin Berengar Berthold Bertran Bodwin Burchard Cenric Clement Cynric Dermot Drogard Durand "
    "Eberhard Edric Elwric Engelram Evrardin Faramond Fulbert Gerbold Gervase Gisbert Godwin "
    "Goscelin Guthlac Hamon Harwin Heribert Hildred Humfrey Ivar Jocelyn Kendric Lanfranc "
    "Leodwin Lucard Manfred Milburn Norbert Odger Ordric Osbern Osgar Randal Reimund Rainald "
    "Ricbert Robard Rothgar Sewald Sigbert Stannard Thorold Tristand Udo Unwin Wace Waldo "
    "Wendel Wulfric Wymer Aldric Anders Balstan Bennet Brand Cadell Crispin Emory Evrard Gamel "
    "Gwilym Hakon Herve Jory Kester Lennart Maddern Morvan Niall Oren Perrot Quendal Rafe Reyner "
    "Rowald Seward Sten Tiernan Tomas Urban Wenlock Yorwin Alder Bastian Corin Dunstan Elgrave "
    "Fergal Gideon Hollis Ivor Lionel Mathis Nolan Oswy Pascal Raynard Silas Tyward Warrick";

// Like the men's names, these come in four stretches, which start at Adela, Aldreda, Adaline and
// Aelis. Spelling variants such as Estrild and Estrid, or Mahalt and Mahaut, count as separate
// entries. A check for repeats therefore has to compare whole words, because a search for a piece
// of text would also find Berta inside Bertrade's neighbour Bertha only by near spelling, not as
// the same name.
inline constexpr std::string_view kFemale =
    "Adela Adelina Agnes Aldith Alina Alys Amice Anselma Astrid Aveline Beatrix Benedikta "
    "Berenice Bertha Brigid Cecily Clarimond Constance Dagmar Edeline Edith Elfrida Elinor "
    "Emeline Emma Ermengard Estrild Ethelind Eudora Eveline Felicia Frideswide Gisela Hawise "
    "Helewise Hilde Ida Idonea Imogen Ingrid Isabet Jehanne Juliana Katrin Linnea Liesel Maud "
    "Margery Matilda Melisende Millicent Muriel Nesta Ottilie Petronel Philippa Richenda Rohesia "
    "Sabine Sibyl Sigrid Swanhild Thea Theodora Wilhelmina Winifred Wynne Aldreda Alienor "
    "Amabel Annora Ascelina Athelina Aurelie Avelina Basilia Belisent Berta Blanche Brunetta "
    "Cassia Clarice Columba Cristin Dionisia Donata Edelina Egelina Elsbeth Emmota Engelin "
    "Ermina Estrid Eufemia Evota Floria Galiena Gerlinde Godeleva Gundred Hedda Heloise "
    "Hildegard Hodierna Idony Ingeborg Isobel Jacoba Joscelina Leticia Liutgard Lucia Mabilia "
    "Magda Mahalt Marjory Melusine Mirabel Nicola Oriel Osanna Petra Regina Richild Rosamond "
    "Rothild Sabina Saffrona Selda Serlina Sunniva Tiphaine Ulrica Ursel Vivette Walburga Wenna "
    "Wilmetta Yvette Adaline Agatha Aldis Alfhild Annis Anfrida Arlette Avice Benedetta Bertrade "
    "Britta Cateline Cenwyn Clemence Dorota Ebba Eddeva Elfleda Elvira Ermentrude Ethelreda "
    "Frieda Gerda Gillian Godith Gudrid Hadewig Hella Herleva Hildeburg Iswyn Jutta Kunegund "
    "Lioba Mahaut Margit Mechtild Odila Osmunda Ragna Reinhild Ricarda Roswitha Sancha Sigrun "
    "Thyra Tova Ulla Walda Wendeline Wiborada Ysmay Aelis Beatrice Caterina Demara Elowen "
    "Ferelith Gwenllian Hesketa Isotta Jennet Kerensa Lowena Morwenna Nessa Orabel Perrine";

// Family names: whole ones, and fronts and backs that join into more.
inline constexpr std::string_view kFamily =
    "Alderholt Barrowmere Bellweather Bramhurst Coldharbour Draycott Eastmere Fairbairn Fenmoor "
    "Fletcher Garrowby Grimshaw Hallowell Hawkridge Holloway Lambton Larkhill Mossgrave Norbury "
    "Oakhurst Penhallow Quarrington Rushworth Saltmarsh Sedgewick Tallowmere Vantry Wainwright "
    "Whitcombe Wolverton Ashdown Beckwith Carrow Dunhallow Esterbrook Gorsedge Harrowgate "
    "Ingleby Kettlewell Marchbank Nettleford Orchardly Ravensmoor Stonecroft Thistlewood";

// With 24 backs, the 37 fronts make 888 pairs, and Brook is the one word in both lists. Some pairs
// equal a whole name in kFamily: Alder with holt is Alderholt, and Rush with worth is Rushworth.
// Code that wants distinct names has to compare the finished words, not the way they were made.
inline constexpr std::string_view kFronts =
    "Ash Black Bram Brook Cold Elm Fair Fen Grey Hart Hollin Marsh Oak Raven Thorn Wolf Ald Wil "
    "Hay Lang Rad Whit Frost Bell Heath Moor Stock Wind Hazel Birch Alder Rush Hawk Swan Ember "
    "Mill Dun";

// The backs open with consonants, so the join is where the consonant limit is tested. Birch with
// wood gives "rchw", four and allowed, while Birch with croft gives "rchcr", five and over the
// limit. A back that itself opens with three consonants would fit after far fewer fronts.
inline constexpr std::string_view kBacks =
    "bury by combe croft dale field ford gate hall ham hurst ley mere more stead stone thorpe "
    "ton wick wood worth well brook holt";

// First names, then family names: the longest vowel and consonant runs, the letters, pairs and
// ends banned, whether "q" needs "u".
inline constexpr LetterRules kFirstRules = {2, 3, "", "gk kg kz zk jj qz vv ww", "jqv", true};
// Differs from kFirstRules only in allowing four consonants in a row instead of three, which joins
// such as Blackcroft with its "ckcr" need. The banned pairs matter at the join as well: a front
// ending in k before gate makes "kg", so Oakgate is refused although its run of consonants is only
// two long.
inline constexpr LetterRules kFamilyRules = {2, 4, "", "gk kg kz zk jj qz vv ww", "jqv", true};

}  // namespace vel::names::human
