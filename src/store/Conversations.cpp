#include "store/Conversations.hpp"

#include <algorithm>
#include <iterator>
#include <utility>

namespace causoir {

Conversations::Conversations(Regroupement& regroupement)
    : table_(regroupement) {}

std::optional<std::size_t> Conversations::position(Service service, std::string_view id) const {
    const auto index = index_.find(service);
    if (index == index_.end())
        return std::nullopt;
    const auto numero = index->second.numeros.find(id);
    if (numero == index->second.numeros.end())
        return std::nullopt;
    const auto& enOrdre = index->second.enOrdre;
    return std::size_t(std::ranges::lower_bound(enOrdre, numero->second) - enOrdre.begin());
}

const Conv* Conversations::trouver(Service service, std::string_view id) const {
    const auto position = this->position(service, id);
    return position ? &table_->at(service)[*position] : nullptr;
}

void Conversations::remplacerListe(Service service, std::vector<Conv> liste) {
    table_.modifierTout([&](Table& table) {
        const auto [entree, cree] = table.try_emplace(service);
        if (!cree && entree->second == liste)
            return false;
        entree->second = std::move(liste);
        indexer(service, entree->second);
        return true;
    });
}

void Conversations::placer(Service service, Conv conv) {
    const auto id = conv.id;
    table_.modifier(id, [&](Table& table) {
        const auto [entree, cree] = table.try_emplace(service);
        auto& liste = entree->second;
        auto& index = index_[service];
        bool retiree = false;
        while (const auto position = this->position(service, id)) {
            oter(liste, index, *position);
            retiree = true;
        }
        if (conv.archived)
            return cree || retiree;
        index.numeros.emplace(id, prochain_);
        index.enOrdre.push_back(prochain_++);
        liste.push_back(std::move(conv));
        return true;
    });
}

void Conversations::retirer(Service service, const std::string& id) {
    table_.modifier(id, [&](Table& table) {
        const auto liste = table.find(service);
        if (liste == table.end())
            return false;
        bool retiree = false;
        while (const auto position = this->position(service, id)) {
            oter(liste->second, index_.at(service), *position);
            retiree = true;
        }
        return retiree;
    });
}

void Conversations::retirerService(Service service) {
    table_.modifierTout([&](Table& table) { return table.erase(service) > 0; });
    index_.erase(service);
}

void Conversations::vider() {
    table_.definir({});
    index_.clear();
}

bool Conversations::modifier(Service service, const std::string& id,
                             const std::function<bool(Conv&)>& changer) {
    return table_.modifier(id, [&](Table& table) {
        const auto position = this->position(service, id);
        return position && changer(table.at(service)[*position]);
    });
}

void Conversations::indexer(Service service, const std::vector<Conv>& liste) {
    auto& index = index_[service];
    index.numeros.clear();
    index.enOrdre.clear();
    index.numeros.reserve(liste.size());
    index.enOrdre.reserve(liste.size());
    for (const Conv& conv : liste) {
        // A repeated identifier keeps the number of its first position, as a walk of the
        // list finds that one; the later ones get numbers nothing looks up.
        index.numeros.try_emplace(conv.id, prochain_);
        index.enOrdre.push_back(prochain_++);
    }
}

void Conversations::oter(std::vector<Conv>& liste, Index& index, std::size_t position) {
    const auto debut = liste.begin() + std::ptrdiff_t(position);
    const std::string id = std::move(debut->id);
    liste.erase(debut);
    index.enOrdre.erase(index.enOrdre.begin() + std::ptrdiff_t(position));
    // A repeat further down the list becomes the one found.
    const auto repetee =
        std::ranges::find(liste.begin() + std::ptrdiff_t(position), liste.end(), id, &Conv::id);
    if (repetee == liste.end())
        index.numeros.erase(id);
    else
        index.numeros[id] = index.enOrdre[std::size_t(repetee - liste.begin())];
}

} // namespace causoir
