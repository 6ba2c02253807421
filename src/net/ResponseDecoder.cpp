#include "net/ResponseDecoder.h"

#include <memory>

#include "data/N_PostLogin.h"
#include "engine/realtime/ParamObject.h"

using engine::realtime::ParamObject;
using CODE = N_Constants::REQUEST::CODE;

namespace {

// The fields every answer carries. "m" wins over "msg", and "c" is the last word on `_msg`.
N_Packet BuildPacket(CODE code, const ParamObject& params) {
    N_Packet packet;
    packet.code = code;
    if (code == CODE::SYNC_TIME) {
        packet.status = 1;
        packet.obj = params.GetLong("t");
    } else {
        packet.status = params.ContainsKey("s") ? params.GetInt("s") : 1;
        if (params.ContainsKey("msg")) packet.msg = params.GetUtfString("msg");
        if (params.ContainsKey("m")) packet.msg = params.GetUtfString("m");
        if (params.ContainsKey("em")) packet.em = params.GetInt("em");
        if (params.ContainsKey("idx")) packet.idx = params.GetInt("idx");
        if (params.ContainsKey("j")) packet.j = params.GetUtfString("j");
        if (params.ContainsKey("j1")) packet.j1 = params.GetUtfString("j1");
        if (params.ContainsKey("j2")) packet.j2 = params.GetUtfString("j2");
        if (params.ContainsKey("j3")) packet.j3 = params.GetUtfString("j3");
    }
    packet._msg = params.GetInt("c");
    packet.rawParams = params;
    return packet;
}

} // namespace

DecodedResponse ResponseDecoder::Decode(const std::string& cmd, const ParamObject& params) {
    DecodedResponse result;
    const auto found = N_Constants::REQUEST::SEDOC.find(cmd);
    if (found == N_Constants::REQUEST::SEDOC.end()) return result;
    result.known = true;
    N_Packet packet = BuildPacket(found->second, params);
    if (packet.status == 0) {
        result.deliveries.push_back(std::move(packet));
        return result;
    }
    switch (packet.code) {
    case CODE::SYNC_TIME:
        result.currentTime = static_cast<double>(params.GetLong("t"));
        packet.msg = std::to_string(params.GetLong("t"));
        break;
    case CODE::POST_LOGIN:
        if (params.ContainsKey("nrc") && params.GetInt("nrc") == 1) {
            result.retry = true;
            return result;
        }
        break;
    case CODE::KICK:
        if (params.GetUtfString("reason") == "dual_login") {
            result.disconnect = NetworkEnum::DISCONNECTED_REASON::DUAL_LOGIN;
        } else {
            result.disconnect = NetworkEnum::DISCONNECTED_REASON::KICKED;
            result.disconnectText = params.GetUtfString("reason");
        }
        return result;
    default:
        break;
    }
    result.deliveries.push_back(std::move(packet));
    return result;
}

std::optional<N_Packet> ResponseDecoder::ModeratorMessage(const ParamObject* data) {
    if (!data) return std::nullopt;
    N_Packet packet;
    packet.code = CODE::CHAT;
    packet._msg = data->GetInt("c");
    return packet;
}

N_Packet ResponseDecoder::PingPong(int lagValue) {
    auto record = std::make_shared<N_PingPong>();
    record->latency = lagValue;
    N_Packet packet;
    packet.status = 1;
    packet.obj = record;
    return packet;
}
