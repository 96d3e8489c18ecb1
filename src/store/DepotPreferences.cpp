// The preferences the server keeps for the user: received whole, read only.
#include "model/LectureJson.hpp"
#include "store/Depot.hpp"

namespace causoir {

namespace {

Depot::Ensemble ensembleDe(Depot::Textes textes) {
    return {std::make_move_iterator(textes.begin()), std::make_move_iterator(textes.end())};
}

// The entries of "sourdine" whose value is a number (or boolean), as integers.
std::unordered_map<std::string, std::int64_t> lireSourdine(const boost::json::object& marques) {
    std::unordered_map<std::string, std::int64_t> sourdine;
    const auto* valeur = marques.if_contains("sourdine");
    if (const auto* objet = valeur ? valeur->if_object() : nullptr)
        for (const auto& [conv, fin] : *objet)
            if (const auto nombre = nombreDe(fin))
                sourdine.emplace(conv, *nombre);
    return sourdine;
}

Depot::Ensemble lireSpam(const boost::json::object& marques) {
    Depot::Ensemble spam;
    const auto* valeur = marques.if_contains("spam");
    if (const auto* objet = valeur ? valeur->if_object() : nullptr)
        for (const auto& entree : *objet)
            spam.emplace(entree.key());
    return spam;
}

} // namespace

void Depot::appliquerMarques(const boost::json::object& marques) {
    const Regroupement::Lot lot(regroupement_);
    epingles_.definir(chaines(marques, "epingles"));
    archivesCausoir_.definir(ensembleDe(chaines(marques, "archives")));
    privees_.definir(ensembleDe(chaines(marques, "privees")));
    cacherApresJours_.definir(entier(marques, "cacher_apres_jours"));
    ordreServices_.definir(chaines(marques, "ordre_services"));
    sourdine_.definir(lireSourdine(marques));
    spam_.definir(lireSpam(marques));
    marquesRecues_.definir(true);
}

bool Depot::enSourdine(const std::string& conv) const {
    const auto entree = sourdine_->find(conv);
    if (entree == sourdine_->end())
        return false;
    // 0 mutes without end; a past end no longer mutes, though the entry stays.
    return entree->second == 0 || horloge_() < entree->second;
}

} // namespace causoir
