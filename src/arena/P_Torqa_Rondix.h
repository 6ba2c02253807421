#pragma once
#include <memory>
#include <string>

#include "arena/B_Torqa_Rondix.h"
#include "engine/core/Fields.h"

namespace arena {

/// Base of the arena's prepared records; it holds nothing.
struct P_Inspector_Rondix {};

/// One top form, prepared from the top tables: its id, family row, rank row and price in bits.
struct P_Torqa_Rondix : P_Inspector_Rondix {
    std::string id;
    std::shared_ptr<B_TorqaHeader_Rondix> header;
    std::shared_ptr<B_Rank_Rondix> rank;
    int price = 0;

    /// The family's name; "" without a family.
    std::string name() const { return header ? header->n : std::string(); }
    /// The family's id; "" without a family.
    std::string headerId() const { return header ? header->id : std::string(); }

    /// The prepared record of a detail row, with its family and rank looked up (none when the
    /// tables lack them).
    static std::shared_ptr<P_Torqa_Rondix> Build(const B_TorqaDetail_Rondix& detail,
                                                 const B_TorqaHeaders_Rondix& headers, const B_Ranks_Rondix& ranks);
};
ENGINE_FIELDS(P_Torqa_Rondix, id, header, rank, price)

} // namespace arena
