/*
 * Joins a detail row with its family and rank, looked up by id, into one record.
 */
#include "arena/P_Torqa_Rondix.h"

namespace arena {

std::shared_ptr<P_Torqa_Rondix> P_Torqa_Rondix::Build(const B_TorqaDetail_Rondix& detail,
                                                       const B_TorqaHeaders_Rondix& headers,
                                                       const B_Ranks_Rondix& ranks) {
    auto torqa = std::make_shared<P_Torqa_Rondix>();
    torqa->id = detail.id;
    // May be null; name() and headerId() check for that.
    torqa->header = headers.GetByID(detail.h);
    torqa->rank = ranks.GetByID(detail.rk);
    torqa->price = detail.p;
    return torqa;
}

} // namespace arena
