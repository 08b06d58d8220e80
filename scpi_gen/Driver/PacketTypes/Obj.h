#pragma once
// Roots of the packet object family. Every object names its class and is deleted through CObj,
// whose destructor is virtual, so deleting through any base deletes the whole object.

class CObj {
public:
    virtual ~CObj() = default;
    CObj& operator=(const CObj&) = delete;

    // The object's run-time class name, for traces.
    virtual const char* GetClassName() const = 0;

protected:
    CObj() = default;
    CObj(const CObj&) = default;
};

class CReplicableObject : public CObj {
public:
    // A new object of the same class, copied from this one; the caller owns it.
    virtual CReplicableObject* Replicate() const = 0;
};
