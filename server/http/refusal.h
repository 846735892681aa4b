// Every way in which the server says no. The message is shown to the user.
#pragma once

namespace server {

/// Thrown by whatever handles a request.
struct Refusal {
    // The HTTP status; several refusals may share one, as the two with 401 do.
    int status;
    // Tells refusals of the same status apart, without reading the message.
    const char *code;
    // Both pointers refer to string literals, so a thrown copy stays valid wherever it is caught.
    const char *message;
};

namespace refusal {

inline constexpr Refusal badRequest{400, "BAD_REQUEST", "รูปแบบคำขอไม่ถูกต้อง กรุณาอัปเดตโปรแกรมแล้วลองใหม่อีกครั้ง"};
// The message does not say which of the two was wrong, so it does not reveal whether the address
// has an account.
inline constexpr Refusal invalidCredentials{401, "INVALID_CREDENTIALS", "อีเมลหรือรหัสผ่านไม่ถูกต้อง"};
inline constexpr Refusal sessionExpired{401, "SESSION_EXPIRED", "การเข้าสู่ระบบหมดอายุ กรุณาเข้าสู่ระบบใหม่อีกครั้ง"};
inline constexpr Refusal notFound{404, "NOT_FOUND", "ไม่พบรายการที่ขอบนเซิร์ฟเวอร์"};
inline constexpr Refusal slowConnection{
    408, "SLOW_CONNECTION",
    "การเชื่อมต่ออินเทอร์เน็ตช้าเกินไปจนส่งข้อมูลไม่ทัน กรุณาตรวจสอบอินเทอร์เน็ต หรือแบ่งไฟล์ให้เล็กลงแล้วลองใหม่อีกครั้ง"};
inline constexpr Refusal lengthRequired{411, "LENGTH_REQUIRED", "คำขอต้องระบุขนาดของข้อมูล และต้องไม่บีบอัดข้อมูล"};
inline constexpr Refusal tooLarge{413, "TOO_LARGE", "ข้อมูลมีขนาดใหญ่เกินไป กรุณาแบ่งส่งทีละส่วน"};
inline constexpr Refusal headTooLarge{431, "HEADERS_TOO_LARGE", "ส่วนหัวของคำขอยาวเกินไป กรุณาอัปเดตโปรแกรมแล้วลองใหม่อีกครั้ง"};
// The 15 minutes are fixed text here, not computed from any limit.
inline constexpr Refusal tooManyAttempts{429, "TOO_MANY_ATTEMPTS", "ใส่รหัสผ่านผิดหลายครั้ง กรุณารอ 15 นาทีแล้วลองใหม่"};
inline constexpr Refusal serverFault{500, "SERVER_ERROR", "ระบบขัดข้องชั่วคราว กรุณารอสักครู่แล้วลองใหม่อีกครั้ง"};
inline constexpr Refusal busy{503, "SERVER_BUSY", "เซิร์ฟเวอร์มีผู้ใช้งานมาก กรุณารอสักครู่แล้วลองใหม่อีกครั้ง"};

} // namespace refusal

} // namespace server
