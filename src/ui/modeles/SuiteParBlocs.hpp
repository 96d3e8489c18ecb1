#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace causoir {

// A sequence kept in blocks of bounded length, so that inserting or removing k elements
// anywhere moves at most a block's worth besides them and updates one offset per block:
// O(k + √n) where a vector is O(n). Reading by rank is O(log n). Each element lives on its own
// behind its block's pointer, so what moves within a block is pointers, whatever T weighs.
//
// Not thread-safe.
template <class T> class SuiteParBlocs {
public:
    class Iterateur;

    SuiteParBlocs() = default;
    explicit SuiteParBlocs(std::vector<T> elements) { inserer(0, std::move(elements)); }

    std::size_t size() const { return debuts_.back(); }
    bool empty() const { return size() == 0; }

    const T& operator[](std::size_t rang) const {
        const auto [bloc, place] = situer(rang);
        return *blocs_[bloc][place];
    }
    T& operator[](std::size_t rang) {
        const auto [bloc, place] = situer(rang);
        return *blocs_[bloc][place];
    }

    // `valeur` takes rank `rang` (at most size()); the elements from there on move up one.
    void inserer(std::size_t rang, T valeur) {
        Bloc une;
        une.push_back(std::make_unique<T>(std::move(valeur)));
        placer(rang, std::move(une));
    }

    // The elements take ranks from `rang` on, in order; those from there on move up.
    void inserer(std::size_t rang, std::vector<T> elements) {
        Bloc tenus;
        tenus.reserve(elements.size());
        for (auto& element : elements)
            tenus.push_back(std::make_unique<T>(std::move(element)));
        placer(rang, std::move(tenus));
    }

    // Takes the element of rank `rang` out; those after it move down one.
    T retirer(std::size_t rang) { return std::move(*enlever(rang, rang + 1).front()); }

    // Takes the elements of ranks [debut, fin) out, in order; those after move down.
    std::vector<T> retirer(std::size_t debut, std::size_t fin) {
        std::vector<T> sortis;
        for (auto& element : enlever(debut, fin))
            sortis.push_back(std::move(*element));
        return sortis;
    }

    // Every element, in order, moved out; the sequence is left empty.
    std::vector<T> extraire() { return retirer(0, size()); }

    // The first rank whose element `avant` does not put before the sought place, for elements
    // ordered by `avant` (as std::partition_point with its negation); size() when none.
    template <class Avant> std::size_t premierNonAvant(Avant avant) const {
        const auto bloc = std::ranges::partition_point(
            blocs_, [&](const Bloc& elements) { return avant(*elements.back()); });
        if (bloc == blocs_.end())
            return size();
        const auto numero = std::size_t(bloc - blocs_.begin());
        return debuts_[numero] +
               std::size_t(
                   std::ranges::partition_point(
                       *bloc, [&](const std::unique_ptr<T>& element) { return avant(*element); }) -
                   bloc->begin());
    }

    Iterateur begin() const { return Iterateur(blocs_.begin()); }
    Iterateur end() const { return Iterateur(blocs_.end()); }

    class Iterateur {
    public:
        using iterator_category = std::forward_iterator_tag;
        using difference_type = std::ptrdiff_t;
        using value_type = T;
        using pointer = const T*;
        using reference = const T&;

        Iterateur() = default;
        const T& operator*() const { return *(*bloc_)[place_]; }
        const T* operator->() const { return (*bloc_)[place_].get(); }
        Iterateur& operator++() {
            if (++place_ == bloc_->size()) {
                ++bloc_;
                place_ = 0;
            }
            return *this;
        }
        Iterateur operator++(int) {
            auto avant = *this;
            ++*this;
            return avant;
        }
        bool operator==(const Iterateur& autre) const {
            return bloc_ == autre.bloc_ && place_ == autre.place_;
        }

    private:
        friend class SuiteParBlocs;
        using Blocs = typename std::vector<std::vector<std::unique_ptr<T>>>::const_iterator;
        explicit Iterateur(Blocs bloc)
            : bloc_(bloc) {}

        Blocs bloc_{};
        std::size_t place_ = 0;
    };

private:
    using Bloc = std::vector<std::unique_ptr<T>>;

    // Long enough that walking the offsets stays cheap, short enough that moving within a
    // block is.
    static constexpr std::size_t longueurBloc = 256;

    void placer(std::size_t rang, Bloc elements) {
        if (elements.empty())
            return;
        if (blocs_.empty()) {
            blocs_.emplace_back();
            debuts_.push_back(0);
        }
        const auto [bloc, place] =
            rang == size() ? std::pair(blocs_.size() - 1, blocs_.back().size()) : situer(rang);
        auto& hote = blocs_[bloc];
        if (hote.size() + elements.size() <= 2 * longueurBloc) {
            hote.insert(hote.begin() + std::ptrdiff_t(place),
                        std::make_move_iterator(elements.begin()),
                        std::make_move_iterator(elements.end()));
            if (hote.size() > longueurBloc * 3 / 2)
                couper(bloc, hote.size() / 2);
            recompter(bloc);
            return;
        }
        // Many: the host block is cut where they go and they come in as blocks of their own.
        std::vector<Bloc> nouveaux;
        for (std::size_t debut = 0; debut < elements.size(); debut += longueurBloc)
            nouveaux.emplace_back(
                std::make_move_iterator(elements.begin() + std::ptrdiff_t(debut)),
                std::make_move_iterator(
                    elements.begin() +
                    std::ptrdiff_t(std::min(elements.size(), debut + longueurBloc))));
        couper(bloc, place);
        const auto apres = place == 0 ? bloc : bloc + 1;
        blocs_.insert(blocs_.begin() + std::ptrdiff_t(apres),
                      std::make_move_iterator(nouveaux.begin()),
                      std::make_move_iterator(nouveaux.end()));
        debuts_.insert(debuts_.begin() + std::ptrdiff_t(apres) + 1, nouveaux.size(), 0);
        retirerVides();
        recompter(0);
    }

    // Takes the elements of ranks [debut, fin) out, in order; those after move down.
    Bloc enlever(std::size_t debut, std::size_t fin) {
        Bloc sortis;
        if (debut >= fin)
            return sortis;
        sortis.reserve(fin - debut);
        const auto [premier, place] = situer(debut);
        std::size_t restant = fin - debut;
        for (std::size_t bloc = premier, depuis = place; restant > 0; ++bloc, depuis = 0) {
            auto& elements = blocs_[bloc];
            const auto jusqua = std::min(elements.size(), depuis + restant);
            std::move(elements.begin() + std::ptrdiff_t(depuis),
                      elements.begin() + std::ptrdiff_t(jusqua), std::back_inserter(sortis));
            elements.erase(elements.begin() + std::ptrdiff_t(depuis),
                           elements.begin() + std::ptrdiff_t(jusqua));
            restant -= jusqua - depuis;
        }
        retirerVides();
        // A block left short next to another joins it, so that blocks stay few.
        if (premier + 1 < blocs_.size() &&
            blocs_[premier].size() + blocs_[premier + 1].size() <= longueurBloc) {
            auto& suivant = blocs_[premier + 1];
            blocs_[premier].insert(blocs_[premier].end(), std::make_move_iterator(suivant.begin()),
                                   std::make_move_iterator(suivant.end()));
            blocs_.erase(blocs_.begin() + std::ptrdiff_t(premier) + 1);
            debuts_.pop_back();
        }
        recompter(0);
        return sortis;
    }

    // The block holding rank `rang` and the rank within it.
    std::pair<std::size_t, std::size_t> situer(std::size_t rang) const {
        const auto suivant = std::ranges::upper_bound(debuts_, rang);
        const auto bloc = std::size_t(suivant - debuts_.begin()) - 1;
        return {bloc, rang - debuts_[bloc]};
    }

    // Block `bloc` keeps its first `place` elements; the rest become the next block.
    void couper(std::size_t bloc, std::size_t place) {
        auto& elements = blocs_[bloc];
        if (place == 0 || place == elements.size())
            return;
        Bloc fin(std::make_move_iterator(elements.begin() + std::ptrdiff_t(place)),
                 std::make_move_iterator(elements.end()));
        elements.resize(place);
        blocs_.insert(blocs_.begin() + std::ptrdiff_t(bloc) + 1, std::move(fin));
        debuts_.insert(debuts_.begin() + std::ptrdiff_t(bloc) + 1, 0);
    }

    void retirerVides() {
        std::erase_if(blocs_, [](const Bloc& elements) { return elements.empty(); });
        debuts_.resize(blocs_.size() + 1);
    }

    // The offsets of the blocks from `bloc` on.
    void recompter(std::size_t bloc) {
        for (std::size_t numero = bloc; numero < blocs_.size(); ++numero)
            debuts_[numero + 1] = debuts_[numero] + blocs_[numero].size();
    }

    std::vector<Bloc> blocs_;
    // The rank of each block's first element, then the size.
    std::vector<std::size_t> debuts_{0};
};

} // namespace causoir
