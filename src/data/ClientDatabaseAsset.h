#pragma once
// An asset that hands a table its text; the tables read text resources directly, so nothing
// derives from it yet.
namespace ZAL::Database {

class ClientDatabaseAsset {
public:
    virtual ~ClientDatabaseAsset() = default;
    virtual void LoadTextAsset() = 0;
};

}  // namespace ZAL::Database
