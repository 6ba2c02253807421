/*
 * Carries what the client knows of other players, their chat lines and mail. The records keep the
 * wire values under short names and offer readable accessors over them; players, chat lines and
 * mails also have a list record around a vector. Strings and lists are returned by const
 * reference, so a caller that outlives the record has to copy them. A new field belongs in the
 * ENGINE_FIELDS line as well as in the struct.
 */
#pragma once
// Other players, chat lines and mail.
#include <cstdint>
#include <string>
#include <vector>

#include "data/N_GCT.h"
#include "data/P_Equipped.h"
#include "data/P_Inspector.h"
#include "engine/core/Fields.h"
#include "foundation/Enums.h"

/// Another player; "st" is an `Enums::SOCIAL_STATUS` value, "io" 1 means online.
struct N_Social : P_Inspector {
    std::string nn;
    int id = 0;
    int st = 0;
    int io = 0;
    std::string ain;
    std::int64_t lla = 0;

    const std::string& Nickname() const { return nn; }
    void SetNickname(std::string value) { nn = std::move(value); }
    int UserID() const { return id; }
    void SetUserID(int value) { id = value; }
    int Status() const { return st; }
    // The cast does not check the range: a number without an enumerator comes through as it is, so
    // a switch over the result needs a default branch.
    Enums::SOCIAL_STATUS STATUS() const { return static_cast<Enums::SOCIAL_STATUS>(st); }
    void SetSTATUS(Enums::SOCIAL_STATUS value) { st = static_cast<int>(value); }
    // Takes the raw number, not a flag: after SetIO(2), IsOnline() is false.
    void SetIO(int value) { io = value; }
    /// Exactly "io" 1; any other value is offline.
    bool IsOnline() const { return io == 1; }
    const std::string& AvatarIconName() const { return ain; }
    std::int64_t LastLoginAt() const { return lla; }
    P_INSPECTOR_DECLARE()
};
ENGINE_FIELDS(N_Social, nn, id, st, io, ain, lla)

struct N_Socials : P_Inspector {
    std::vector<N_Social> c;
    const std::vector<N_Social>& Collections() const { return c; }
    P_INSPECTOR_DECLARE()
};
ENGINE_FIELDS(N_Socials, c)

/// An inspected player's profile; the decoder fills `AugChipEquipped` from "ac".
struct N_UserInspect : P_Inspector {
    int id = 0;
    std::string nn;
    // A number here, but text in N_Social and N_Chat, so the values need converting before they
    // are compared.
    int ain = 0;
    // The Torqa; the g inside gcte is the Vovozuv, so the two must not be mixed up.
    std::string g;
    std::string ac;
    int tb = 0;
    int wr = 0;
    int r = 0;
    int rt = 0;
    N_GCTEquipped gcte;
    // Derived from ac but stored separately: changing ac later does not update this list.
    std::vector<P_AugChipEquipped> AugChipEquipped;

    int ID() const { return id; }
    const std::string& Nickname() const { return nn; }
    int AvatarIconName() const { return ain; }
    const std::string& Torqa() const { return g; }
    const std::string& StrAugChips() const { return ac; }
    int TotalBattle() const { return tb; }
    int WinRate() const { return wr; }
    int Rank() const { return r; }
    int Rating() const { return rt; }
    P_INSPECTOR_DECLARE()
};
ENGINE_FIELDS(N_UserInspect, id, nn, ain, g, ac, tb, wr, r, rt, gcte, AugChipEquipped)

/// One chat line; "rid" addresses a private line, "ts" is seconds since 1970, UTC.
struct N_Chat : P_Inspector {
    std::string sid;
    std::string rid;
    std::string m;
    // For example, 86400 is the start of 2 January 1970. The 64-bit type holds times after January
    // 2038, where a signed 32-bit count of seconds ends. There is no setter, so a line built in
    // code keeps 0 unless the field is assigned directly.
    std::int64_t ts = 0;
    std::string ain;

    const std::string& Sender() const { return sid; }
    void SetSender(std::string value) { sid = std::move(value); }
    const std::string& Receiver() const { return rid; }
    void SetReceiver(std::string value) { rid = std::move(value); }
    const std::string& Message() const { return m; }
    void SetMessage(std::string value) { m = std::move(value); }
    std::int64_t Timestamp() const { return ts; }
    const std::string& AvatarIconName() const { return ain; }
    void SetAvatarIconName(std::string value) { ain = std::move(value); }
    P_INSPECTOR_DECLARE()
};
ENGINE_FIELDS(N_Chat, sid, rid, m, ts, ain)

struct N_Chats : P_Inspector {
    std::vector<N_Chat> c;
    const std::vector<N_Chat>& Collections() const { return c; }
    P_INSPECTOR_DECLARE()
};
ENGINE_FIELDS(N_Chats, c)

/// One mail; "at" holds the attachments as the JSON text of an `N_Items` record.
struct N_Mail : P_Inspector {
    int id = 0;
    std::string f;
    // The one field of this record without an accessor; it is still listed in ENGINE_FIELDS with
    // the others.
    std::string t;
    std::string su;
    std::string bo;
    // JSON inside a JSON string, so it takes a second parse to reach the items; one attachment of
    // three pieces has the form {"c":[{"id":"x","q":3}]}.
    std::string at;
    std::int64_t ca = 0;
    int r = 0;

    int ID() const { return id; }
    const std::string& From() const { return f; }
    const std::string& Subject() const { return su; }
    const std::string& Body() const { return bo; }
    const std::string& Attachment() const { return at; }
    std::int64_t CreatedAt() const { return ca; }
    int Read() const { return r; }
    // Changes this object only and sends nothing; a copy of the mail held elsewhere keeps its old
    // value.
    void SetRead(int value) { r = value; }
    P_INSPECTOR_DECLARE()
};
ENGINE_FIELDS(N_Mail, id, f, t, su, bo, at, ca, r)

struct N_Mails : P_Inspector {
    std::vector<N_Mail> c;
    const std::vector<N_Mail>& Collections() const { return c; }
    P_INSPECTOR_DECLARE()
};
ENGINE_FIELDS(N_Mails, c)
