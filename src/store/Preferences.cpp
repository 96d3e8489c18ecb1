/*
 * Turns the server's JSON object of preferences into typed, observed fields. appliquer parses each
 * key and replaces each field whatever it held, while oublier empties those tied to conversations.
 * The constructor gives all fields the same Regroupement, so a Lot held around either call puts
 * off the observers until the last field is set.
 */
#include "store/Preferences.hpp"

#include "model/LectureJson.hpp"

#include <iterator>

namespace causoir {

namespace {

// Taken by value so that the strings can be moved out of the list; duplicates collapse and the
// order is lost.
Preferences::Ensemble ensembleDe(Preferences::Textes textes) {
    return {std::make_move_iterator(textes.begin()), std::make_move_iterator(textes.end())};
}

// The entries of "sourdine" whose value is a number (or boolean), as integers.
Preferences::Sourdine lireSourdine(const boost::json::object& marques) {
    Preferences::Sourdine sourdine;
    // An absent key or a value that is not an object both end as a null pointer below, hence an
    // empty map rather than an exception.
    const auto* valeur = marques.if_contains("sourdine");
    if (const auto* objet = valeur ? valeur->if_object() : nullptr)
        for (const auto& [conv, fin] : *objet)
            if (const auto nombre = nombreDe(fin))
                sourdine.emplace(conv, *nombre);
    return sourdine;
}

// Only the keys count: {"a": false} still puts "a" in the set.
Preferences::Ensemble lireSpam(const boost::json::object& marques) {
    Preferences::Ensemble spam;
    const auto* valeur = marques.if_contains("spam");
    if (const auto* objet = valeur ? valeur->if_object() : nullptr)
        for (const auto& entree : *objet)
            spam.emplace(entree.key());
    return spam;
}

} // namespace

Preferences::Preferences(Regroupement& regroupement)
    : epingles_(regroupement)
    , archivesCausoir_(regroupement)
    , privees_(regroupement)
    , cacherApresJours_(regroupement, 0)
    , ordreServices_(regroupement)
    , sourdine_(regroupement)
    , spam_(regroupement)
    , marquesRecues_(regroupement, false) {}

void Preferences::appliquer(const boost::json::object& marques) {
    epingles_.definir(chaines(marques, "epingles"));
    archivesCausoir_.definir(ensembleDe(chaines(marques, "archives")));
    privees_.definir(ensembleDe(chaines(marques, "privees")));
    cacherApresJours_.definir(entier(marques, "cacher_apres_jours"));
    ordreServices_.definir(chaines(marques, "ordre_services"));
    sourdine_.definir(lireSourdine(marques));
    spam_.definir(lireSpam(marques));
    // Set last, so that whoever sees it true finds the other fields already filled.
    marquesRecues_.definir(true);
}

// The end is exclusive: with an entry of 5000, the conversation is muted at 4999 and no longer at
// 5000.
bool Preferences::enSourdine(const std::string& conv, std::int64_t maintenant) const {
    const auto entree = sourdine_->find(conv);
    if (entree == sourdine_->end())
        return false;
    // 0 mutes without end; a past end no longer mutes, though the entry stays.
    return entree->second == 0 || maintenant < entree->second;
}

void Preferences::oublier() {
    epingles_.definir({});
    archivesCausoir_.definir({});
    privees_.definir({});
    sourdine_.definir({});
    spam_.definir({});
    // Makes the lists emptied above read as not yet received, rather than as final.
    marquesRecues_.definir(false);
}

} // namespace causoir
