/*
 * visa.h - the VISA standard's functions, types and values, as programs written to the standard
 * use them. libqrgvisa (qrgvisa.dll on Windows) implements them for the signal generator; the
 * same declarations serve libqrgscpi, whose header qrgvisa.h includes this one.
 *
 * Names, values and signatures are those of the VISA standard, declared here from scratch.
 * libqrgvisa's own attributes (QRG_ATTR_PACING, QRG_ATTR_ANSWERS) are described in qrgvisa.h;
 * in libqrgvisa a session starts with fast pacing and the IEEE 488.2 answer form.
 */
#ifndef QRG_VISA_H
#define QRG_VISA_H

#include "visatype.h"

#if defined(QRG_BUILDING_LIBRARY)
#if defined(_WIN32)
#define QRG_VI_EXPORT __declspec(dllexport)
#else
#define QRG_VI_EXPORT __attribute__((visibility("default")))
#endif
#else
#define QRG_VI_EXPORT
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* The types of the resource-level functions. */
typedef ViObject ViEvent;
typedef ViEvent* ViPEvent;
typedef ViObject ViFindList;
typedef ViFindList* ViPFindList;
typedef ViUInt32 ViEventType;
typedef ViEventType* ViPEventType;
typedef ViEventType* ViAEventType;
typedef ViUInt32 ViEventFilter;
typedef ViString ViKeyId;
typedef ViString ViPKeyId;
typedef ViConstString ViConstKeyId;
typedef ViUInt32 ViJobId;
typedef ViJobId* ViPJobId;
typedef ViUInt32 ViAccessMode;
typedef ViAccessMode* ViPAccessMode;
typedef va_list ViVAList;

/* Bus addresses and attribute values are as wide as a pointer. */
#if UINTPTR_MAX > 0xFFFFFFFFu
typedef ViUInt64 ViAttrState;
typedef ViUInt64 ViBusAddress;
typedef ViUInt64 ViBusSize;
#define QRG_VI_WIDE_ADDRESSES 1
#else
typedef ViUInt32 ViAttrState;
typedef ViUInt32 ViBusAddress;
typedef ViUInt32 ViBusSize;
#define QRG_VI_WIDE_ADDRESSES 0
#endif
typedef ViAttrState* ViPAttrState;
typedef ViBusAddress* ViPBusAddress;
typedef ViUInt64 ViBusAddress64;
typedef ViBusAddress64* ViPBusAddress64;

typedef ViStatus(_VI_FUNCH* ViHndlr)(ViSession vi, ViEventType eventType, ViEvent event, ViAddr userHandle);

/* The version of the standard these declarations follow, and how a ViVersion is packed. */
#define VI_SPEC_VERSION 0x00500800u
#define VI_VERSION_MAJOR(ver) (((ver) & 0xFFF00000u) >> 20)
#define VI_VERSION_MINOR(ver) (((ver) & 0x000FFF00u) >> 8)
#define VI_VERSION_SUBMINOR(ver) ((ver) & 0x000000FFu)

/* Completion codes (0 and up) and error codes (negative). */
#ifdef __cplusplus
#define QRG_VI_STATUS(value) static_cast<ViStatus>(value)
#else
#define QRG_VI_STATUS(value) ((ViStatus)(value))
#endif
#define VI_SUCCESS QRG_VI_STATUS(0)
#define VI_SUCCESS_EVENT_EN QRG_VI_STATUS(0x3FFF0002)
#define VI_SUCCESS_EVENT_DIS QRG_VI_STATUS(0x3FFF0003)
#define VI_SUCCESS_QUEUE_EMPTY QRG_VI_STATUS(0x3FFF0004)
#define VI_SUCCESS_TERM_CHAR QRG_VI_STATUS(0x3FFF0005)
#define VI_SUCCESS_MAX_CNT QRG_VI_STATUS(0x3FFF0006)
#define VI_SUCCESS_DEV_NPRESENT QRG_VI_STATUS(0x3FFF007D)
#define VI_SUCCESS_TRIG_MAPPED QRG_VI_STATUS(0x3FFF007E)
#define VI_SUCCESS_QUEUE_NEMPTY QRG_VI_STATUS(0x3FFF0080)
#define VI_SUCCESS_NCHAIN QRG_VI_STATUS(0x3FFF0098)
#define VI_SUCCESS_NESTED_SHARED QRG_VI_STATUS(0x3FFF0099)
#define VI_SUCCESS_NESTED_EXCLUSIVE QRG_VI_STATUS(0x3FFF009A)
#define VI_SUCCESS_SYNC QRG_VI_STATUS(0x3FFF009B)

#define VI_WARN_QUEUE_OVERFLOW QRG_VI_STATUS(0x3FFF000C)
#define VI_WARN_CONFIG_NLOADED QRG_VI_STATUS(0x3FFF0077)
#define VI_WARN_NULL_OBJECT QRG_VI_STATUS(0x3FFF0082)
#define VI_WARN_NSUP_ATTR_STATE QRG_VI_STATUS(0x3FFF0084)
#define VI_WARN_UNKNOWN_STATUS QRG_VI_STATUS(0x3FFF0085)
#define VI_WARN_NSUP_BUF QRG_VI_STATUS(0x3FFF0088)
#define VI_WARN_EXT_FUNC_NIMPL QRG_VI_STATUS(0x3FFF00A9)

#define VI_ERROR_SYSTEM_ERROR QRG_VI_STATUS(0xBFFF0000)
#define VI_ERROR_INV_OBJECT QRG_VI_STATUS(0xBFFF000E)
#define VI_ERROR_INV_SESSION VI_ERROR_INV_OBJECT
#define VI_ERROR_RSRC_LOCKED QRG_VI_STATUS(0xBFFF000F)
#define VI_ERROR_INV_EXPR QRG_VI_STATUS(0xBFFF0010)
#define VI_ERROR_RSRC_NFOUND QRG_VI_STATUS(0xBFFF0011)
#define VI_ERROR_INV_RSRC_NAME QRG_VI_STATUS(0xBFFF0012)
#define VI_ERROR_INV_ACC_MODE QRG_VI_STATUS(0xBFFF0013)
#define VI_ERROR_TMO QRG_VI_STATUS(0xBFFF0015)
#define VI_ERROR_CLOSING_FAILED QRG_VI_STATUS(0xBFFF0016)
#define VI_ERROR_INV_DEGREE QRG_VI_STATUS(0xBFFF001B)
#define VI_ERROR_INV_JOB_ID QRG_VI_STATUS(0xBFFF001C)
#define VI_ERROR_NSUP_ATTR QRG_VI_STATUS(0xBFFF001D)
#define VI_ERROR_NSUP_ATTR_STATE QRG_VI_STATUS(0xBFFF001E)
#define VI_ERROR_ATTR_READONLY QRG_VI_STATUS(0xBFFF001F)
#define VI_ERROR_INV_LOCK_TYPE QRG_VI_STATUS(0xBFFF0020)
#define VI_ERROR_INV_ACCESS_KEY QRG_VI_STATUS(0xBFFF0021)
#define VI_ERROR_INV_EVENT QRG_VI_STATUS(0xBFFF0026)
#define VI_ERROR_INV_MECH QRG_VI_STATUS(0xBFFF0027)
#define VI_ERROR_HNDLR_NINSTALLED QRG_VI_STATUS(0xBFFF0028)
#define VI_ERROR_INV_HNDLR_REF QRG_VI_STATUS(0xBFFF0029)
#define VI_ERROR_INV_CONTEXT QRG_VI_STATUS(0xBFFF002A)
#define VI_ERROR_QUEUE_OVERFLOW QRG_VI_STATUS(0xBFFF002D)
#define VI_ERROR_NENABLED QRG_VI_STATUS(0xBFFF002F)
#define VI_ERROR_ABORT QRG_VI_STATUS(0xBFFF0030)
#define VI_ERROR_RAW_WR_PROT_VIOL QRG_VI_STATUS(0xBFFF0034)
#define VI_ERROR_RAW_RD_PROT_VIOL QRG_VI_STATUS(0xBFFF0035)
#define VI_ERROR_OUTP_PROT_VIOL QRG_VI_STATUS(0xBFFF0036)
#define VI_ERROR_INP_PROT_VIOL QRG_VI_STATUS(0xBFFF0037)
#define VI_ERROR_BERR QRG_VI_STATUS(0xBFFF0038)
#define VI_ERROR_IN_PROGRESS QRG_VI_STATUS(0xBFFF0039)
#define VI_ERROR_INV_SETUP QRG_VI_STATUS(0xBFFF003A)
#define VI_ERROR_QUEUE_ERROR QRG_VI_STATUS(0xBFFF003B)
#define VI_ERROR_ALLOC QRG_VI_STATUS(0xBFFF003C)
#define VI_ERROR_INV_MASK QRG_VI_STATUS(0xBFFF003D)
#define VI_ERROR_IO QRG_VI_STATUS(0xBFFF003E)
#define VI_ERROR_INV_FMT QRG_VI_STATUS(0xBFFF003F)
#define VI_ERROR_NSUP_FMT QRG_VI_STATUS(0xBFFF0041)
#define VI_ERROR_LINE_IN_USE QRG_VI_STATUS(0xBFFF0042)
#define VI_ERROR_NSUP_MODE QRG_VI_STATUS(0xBFFF0046)
#define VI_ERROR_SRQ_NOCCURRED QRG_VI_STATUS(0xBFFF004A)
#define VI_ERROR_INV_SPACE QRG_VI_STATUS(0xBFFF004E)
#define VI_ERROR_INV_OFFSET QRG_VI_STATUS(0xBFFF0051)
#define VI_ERROR_INV_WIDTH QRG_VI_STATUS(0xBFFF0052)
#define VI_ERROR_NSUP_OFFSET QRG_VI_STATUS(0xBFFF0054)
#define VI_ERROR_NSUP_VAR_WIDTH QRG_VI_STATUS(0xBFFF0055)
#define VI_ERROR_WINDOW_NMAPPED QRG_VI_STATUS(0xBFFF0057)
#define VI_ERROR_RESP_PENDING QRG_VI_STATUS(0xBFFF0059)
#define VI_ERROR_NLISTENERS QRG_VI_STATUS(0xBFFF005F)
#define VI_ERROR_NCIC QRG_VI_STATUS(0xBFFF0060)
#define VI_ERROR_NSYS_CNTLR QRG_VI_STATUS(0xBFFF0061)
#define VI_ERROR_NSUP_OPER QRG_VI_STATUS(0xBFFF0067)
#define VI_ERROR_INTR_PENDING QRG_VI_STATUS(0xBFFF0068)
#define VI_ERROR_ASRL_PARITY QRG_VI_STATUS(0xBFFF006A)
#define VI_ERROR_ASRL_FRAMING QRG_VI_STATUS(0xBFFF006B)
#define VI_ERROR_ASRL_OVERRUN QRG_VI_STATUS(0xBFFF006C)
#define VI_ERROR_TRIG_NMAPPED QRG_VI_STATUS(0xBFFF006E)
#define VI_ERROR_NSUP_ALIGN_OFFSET QRG_VI_STATUS(0xBFFF0070)
#define VI_ERROR_USER_BUF QRG_VI_STATUS(0xBFFF0071)
#define VI_ERROR_RSRC_BUSY QRG_VI_STATUS(0xBFFF0072)
#define VI_ERROR_NSUP_WIDTH QRG_VI_STATUS(0xBFFF0076)
#define VI_ERROR_INV_PARAMETER QRG_VI_STATUS(0xBFFF0078)
#define VI_ERROR_INV_PROT QRG_VI_STATUS(0xBFFF0079)
#define VI_ERROR_INV_SIZE QRG_VI_STATUS(0xBFFF007B)
#define VI_ERROR_WINDOW_MAPPED QRG_VI_STATUS(0xBFFF0080)
#define VI_ERROR_NIMPL_OPER QRG_VI_STATUS(0xBFFF0081)
#define VI_ERROR_INV_LENGTH QRG_VI_STATUS(0xBFFF0083)
#define VI_ERROR_INV_MODE QRG_VI_STATUS(0xBFFF0091)
#define VI_ERROR_SESN_NLOCKED QRG_VI_STATUS(0xBFFF009C)
#define VI_ERROR_MEM_NSHARED QRG_VI_STATUS(0xBFFF009D)
#define VI_ERROR_LIBRARY_NFOUND QRG_VI_STATUS(0xBFFF009E)
#define VI_ERROR_NSUP_INTR QRG_VI_STATUS(0xBFFF009F)
#define VI_ERROR_INV_LINE QRG_VI_STATUS(0xBFFF00A0)
#define VI_ERROR_FILE_ACCESS QRG_VI_STATUS(0xBFFF00A1)
#define VI_ERROR_FILE_IO QRG_VI_STATUS(0xBFFF00A2)
#define VI_ERROR_NSUP_LINE QRG_VI_STATUS(0xBFFF00A3)
#define VI_ERROR_NSUP_MECH QRG_VI_STATUS(0xBFFF00A4)
#define VI_ERROR_INTF_NUM_NCONFIG QRG_VI_STATUS(0xBFFF00A5)
#define VI_ERROR_CONN_LOST QRG_VI_STATUS(0xBFFF00A6)

/* Attributes. Those whose value is text (the ones from 0xBFFF0000 up) fill a buffer of
 * VI_FIND_BUFLEN characters. */
#define VI_ATTR_RSRC_CLASS 0xBFFF0001u
#define VI_ATTR_RSRC_NAME 0xBFFF0002u
#define VI_ATTR_RSRC_IMPL_VERSION 0x3FFF0003u
#define VI_ATTR_RSRC_LOCK_STATE 0x3FFF0004u
#define VI_ATTR_MAX_QUEUE_LENGTH 0x3FFF0005u
#define VI_ATTR_USER_DATA_32 0x3FFF0007u
#define VI_ATTR_USER_DATA_64 0x3FFF000Au
#define VI_ATTR_FDC_CHNL 0x3FFF000Du
#define VI_ATTR_FDC_MODE 0x3FFF000Fu
#define VI_ATTR_FDC_GEN_SIGNAL_EN 0x3FFF0011u
#define VI_ATTR_FDC_USE_PAIR 0x3FFF0013u
#define VI_ATTR_SEND_END_EN 0x3FFF0016u
#define VI_ATTR_TERMCHAR 0x3FFF0018u
#define VI_ATTR_TMO_VALUE 0x3FFF001Au
#define VI_ATTR_GPIB_READDR_EN 0x3FFF001Bu
#define VI_ATTR_IO_PROT 0x3FFF001Cu
#define VI_ATTR_DMA_ALLOW_EN 0x3FFF001Eu
#define VI_ATTR_ASRL_BAUD 0x3FFF0021u
#define VI_ATTR_ASRL_DATA_BITS 0x3FFF0022u
#define VI_ATTR_ASRL_PARITY 0x3FFF0023u
#define VI_ATTR_ASRL_STOP_BITS 0x3FFF0024u
#define VI_ATTR_ASRL_FLOW_CNTRL 0x3FFF0025u
#define VI_ATTR_RD_BUF_OPER_MODE 0x3FFF002Au
#define VI_ATTR_RD_BUF_SIZE 0x3FFF002Bu
#define VI_ATTR_WR_BUF_OPER_MODE 0x3FFF002Du
#define VI_ATTR_WR_BUF_SIZE 0x3FFF002Eu
#define VI_ATTR_SUPPRESS_END_EN 0x3FFF0036u
#define VI_ATTR_TERMCHAR_EN 0x3FFF0038u
#define VI_ATTR_DEST_ACCESS_PRIV 0x3FFF0039u
#define VI_ATTR_DEST_BYTE_ORDER 0x3FFF003Au
#define VI_ATTR_SRC_ACCESS_PRIV 0x3FFF003Cu
#define VI_ATTR_SRC_BYTE_ORDER 0x3FFF003Du
#define VI_ATTR_SRC_INCREMENT 0x3FFF0040u
#define VI_ATTR_DEST_INCREMENT 0x3FFF0041u
#define VI_ATTR_WIN_ACCESS_PRIV 0x3FFF0045u
#define VI_ATTR_WIN_BYTE_ORDER 0x3FFF0047u
#define VI_ATTR_GPIB_ATN_STATE 0x3FFF0057u
#define VI_ATTR_GPIB_ADDR_STATE 0x3FFF005Cu
#define VI_ATTR_GPIB_CIC_STATE 0x3FFF005Eu
#define VI_ATTR_GPIB_NDAC_STATE 0x3FFF0062u
#define VI_ATTR_GPIB_SRQ_STATE 0x3FFF0067u
#define VI_ATTR_GPIB_SYS_CNTRL_STATE 0x3FFF0068u
#define VI_ATTR_GPIB_HS488_CBL_LEN 0x3FFF0069u
#define VI_ATTR_CMDR_LA 0x3FFF006Bu
#define VI_ATTR_VXI_DEV_CLASS 0x3FFF006Cu
#define VI_ATTR_MAINFRAME_LA 0x3FFF0070u
#define VI_ATTR_MANF_NAME 0xBFFF0072u
#define VI_ATTR_MODEL_NAME 0xBFFF0077u
#define VI_ATTR_VXI_VME_INTR_STATUS 0x3FFF008Bu
#define VI_ATTR_VXI_TRIG_STATUS 0x3FFF008Du
#define VI_ATTR_VXI_VME_SYSFAIL_STATE 0x3FFF0094u
#define VI_ATTR_WIN_BASE_ADDR_32 0x3FFF0098u
#define VI_ATTR_WIN_SIZE 0x3FFF009Au
#define VI_ATTR_WIN_BASE_ADDR_64 0x3FFF009Bu
#define VI_ATTR_ASRL_AVAIL_NUM 0x3FFF00ACu
#define VI_ATTR_MEM_BASE_32 0x3FFF00ADu
#define VI_ATTR_ASRL_CTS_STATE 0x3FFF00AEu
#define VI_ATTR_ASRL_DCD_STATE 0x3FFF00AFu
#define VI_ATTR_ASRL_DSR_STATE 0x3FFF00B1u
#define VI_ATTR_ASRL_DTR_STATE 0x3FFF00B2u
#define VI_ATTR_ASRL_END_IN 0x3FFF00B3u
#define VI_ATTR_ASRL_END_OUT 0x3FFF00B4u
#define VI_ATTR_ASRL_REPLACE_CHAR 0x3FFF00BEu
#define VI_ATTR_ASRL_RI_STATE 0x3FFF00BFu
#define VI_ATTR_ASRL_RTS_STATE 0x3FFF00C0u
#define VI_ATTR_ASRL_XON_CHAR 0x3FFF00C1u
#define VI_ATTR_ASRL_XOFF_CHAR 0x3FFF00C2u
#define VI_ATTR_WIN_ACCESS 0x3FFF00C3u
#define VI_ATTR_RM_SESSION 0x3FFF00C4u
#define VI_ATTR_ASRL_DISCARD_NULL 0x3FFF00B0u
#define VI_ATTR_MEM_BASE_64 0x3FFF00D0u
#define VI_ATTR_MEM_SIZE_64 0x3FFF00D1u
#define VI_ATTR_VXI_LA 0x3FFF00D5u
#define VI_ATTR_MANF_ID 0x3FFF00D9u
#define VI_ATTR_MEM_SIZE_32 0x3FFF00DDu
#define VI_ATTR_MEM_SPACE 0x3FFF00DEu
#define VI_ATTR_MODEL_CODE 0x3FFF00DFu
#define VI_ATTR_SLOT 0x3FFF00E8u
#define VI_ATTR_INTF_INST_NAME 0xBFFF00E9u
#define VI_ATTR_IMMEDIATE_SERV 0x3FFF0100u
#define VI_ATTR_INTF_PARENT_NUM 0x3FFF0101u
#define VI_ATTR_RSRC_SPEC_VERSION 0x3FFF0170u
#define VI_ATTR_INTF_TYPE 0x3FFF0171u
#define VI_ATTR_GPIB_PRIMARY_ADDR 0x3FFF0172u
#define VI_ATTR_GPIB_SECONDARY_ADDR 0x3FFF0173u
#define VI_ATTR_RSRC_MANF_NAME 0xBFFF0174u
#define VI_ATTR_RSRC_MANF_ID 0x3FFF0175u
#define VI_ATTR_INTF_NUM 0x3FFF0176u
#define VI_ATTR_TRIG_ID 0x3FFF0177u
#define VI_ATTR_GPIB_REN_STATE 0x3FFF0181u
#define VI_ATTR_GPIB_UNADDR_EN 0x3FFF0184u
#define VI_ATTR_DEV_STATUS_BYTE 0x3FFF0189u
#define VI_ATTR_FILE_APPEND_EN 0x3FFF0192u
#define VI_ATTR_VXI_TRIG_SUPPORT 0x3FFF0194u
#define VI_ATTR_TCPIP_ADDR 0xBFFF0195u
#define VI_ATTR_TCPIP_HOSTNAME 0xBFFF0196u
#define VI_ATTR_TCPIP_PORT 0x3FFF0197u
#define VI_ATTR_TCPIP_DEVICE_NAME 0xBFFF0199u
#define VI_ATTR_TCPIP_NODELAY 0x3FFF019Au
#define VI_ATTR_TCPIP_KEEPALIVE 0x3FFF019Bu
#define VI_ATTR_4882_COMPLIANT 0x3FFF019Fu
#define VI_ATTR_USB_SERIAL_NUM 0xBFFF01A0u
#define VI_ATTR_USB_INTFC_NUM 0x3FFF01A1u
#define VI_ATTR_USB_PROTOCOL 0x3FFF01A7u
#define VI_ATTR_USB_MAX_INTR_SIZE 0x3FFF01AFu
#define VI_ATTR_ASRL_CONNECTED 0x3FFF01BBu
#define VI_ATTR_ASRL_BREAK_STATE 0x3FFF01BCu
#define VI_ATTR_ASRL_BREAK_LEN 0x3FFF01BDu
#define VI_ATTR_ASRL_ALLOW_TRANSMIT 0x3FFF01BEu
/* Attributes of an event context. */
#define VI_ATTR_JOB_ID 0x3FFF4006u
#define VI_ATTR_EVENT_TYPE 0x3FFF4010u
#define VI_ATTR_SIGP_STATUS_ID 0x3FFF4011u
#define VI_ATTR_RECV_TRIG_ID 0x3FFF4012u
#define VI_ATTR_INTR_STATUS_ID 0x3FFF4023u
#define VI_ATTR_STATUS 0x3FFF4025u
#define VI_ATTR_RET_COUNT_32 0x3FFF4026u
#define VI_ATTR_BUFFER 0x3FFF4027u
#define VI_ATTR_RET_COUNT_64 0x3FFF4028u
#define VI_ATTR_RECV_INTR_LEVEL 0x3FFF4041u
#define VI_ATTR_OPER_NAME 0xBFFF4042u
#define VI_ATTR_GPIB_RECV_CIC_STATE 0x3FFF4193u
#define VI_ATTR_RECV_TCPIP_ADDR 0xBFFF4198u
#define VI_ATTR_USB_RECV_INTR_SIZE 0x3FFF41B0u
#define VI_ATTR_USB_RECV_INTR_DATA 0xBFFF41B1u
/* The pointer-sized forms. */
#if QRG_VI_WIDE_ADDRESSES
#define VI_ATTR_USER_DATA VI_ATTR_USER_DATA_64
#define VI_ATTR_RET_COUNT VI_ATTR_RET_COUNT_64
#define VI_ATTR_WIN_BASE_ADDR VI_ATTR_WIN_BASE_ADDR_64
#define VI_ATTR_MEM_BASE VI_ATTR_MEM_BASE_64
#define VI_ATTR_MEM_SIZE VI_ATTR_MEM_SIZE_64
#else
#define VI_ATTR_USER_DATA VI_ATTR_USER_DATA_32
#define VI_ATTR_RET_COUNT VI_ATTR_RET_COUNT_32
#define VI_ATTR_WIN_BASE_ADDR VI_ATTR_WIN_BASE_ADDR_32
#define VI_ATTR_MEM_BASE VI_ATTR_MEM_BASE_32
#define VI_ATTR_MEM_SIZE VI_ATTR_MEM_SIZE_32
#endif

/* Event types. */
#define VI_EVENT_IO_COMPLETION 0x3FFF2009u
#define VI_EVENT_TRIG 0xBFFF200Au
#define VI_EVENT_SERVICE_REQ 0x3FFF200Bu
#define VI_EVENT_CLEAR 0x3FFF200Du
#define VI_EVENT_EXCEPTION 0xBFFF200Eu
#define VI_EVENT_GPIB_CIC 0x3FFF2012u
#define VI_EVENT_GPIB_TALK 0x3FFF2013u
#define VI_EVENT_GPIB_LISTEN 0x3FFF2014u
#define VI_EVENT_VXI_VME_SYSFAIL 0x3FFF201Du
#define VI_EVENT_VXI_VME_SYSRESET 0x3FFF201Eu
#define VI_EVENT_VXI_SIGP 0x3FFF2020u
#define VI_EVENT_VXI_VME_INTR 0xBFFF2021u
#define VI_EVENT_TCPIP_CONNECT 0x3FFF2036u
#define VI_EVENT_USB_INTR 0x3FFF2037u
#define VI_ALL_ENABLED_EVENTS 0x3FFF7FFFu

/* Values of arguments and attributes. */
#define VI_FIND_BUFLEN 256

#define VI_INTF_GPIB 1
#define VI_INTF_VXI 2
#define VI_INTF_GPIB_VXI 3
#define VI_INTF_ASRL 4
#define VI_INTF_PXI 5
#define VI_INTF_TCPIP 6
#define VI_INTF_USB 7

#define VI_PROT_NORMAL 1
#define VI_PROT_FDC 2
#define VI_PROT_HS488 3
#define VI_PROT_4882_STRS 4
#define VI_PROT_USBTMC_VENDOR 5

#define VI_FDC_NORMAL 1
#define VI_FDC_STREAM 2

#define VI_LOCAL_SPACE 0
#define VI_A16_SPACE 1
#define VI_A24_SPACE 2
#define VI_A32_SPACE 3
#define VI_A64_SPACE 4
#define VI_OPAQUE_SPACE 0xFFFF

#define VI_UNKNOWN_LA (-1)
#define VI_UNKNOWN_SLOT (-1)
#define VI_UNKNOWN_LEVEL (-1)

#define VI_QUEUE 1
#define VI_HNDLR 2
#define VI_SUSPEND_HNDLR 4
#define VI_ALL_MECH 0xFFFF
#define VI_ANY_HNDLR 0

#define VI_TRIG_ALL (-2)
#define VI_TRIG_SW (-1)
#define VI_TRIG_TTL0 0
#define VI_TRIG_TTL1 1
#define VI_TRIG_TTL2 2
#define VI_TRIG_TTL3 3
#define VI_TRIG_TTL4 4
#define VI_TRIG_TTL5 5
#define VI_TRIG_TTL6 6
#define VI_TRIG_TTL7 7
#define VI_TRIG_ECL0 8
#define VI_TRIG_ECL1 9
#define VI_TRIG_PANEL_IN 27
#define VI_TRIG_PANEL_OUT 28

#define VI_TRIG_PROT_DEFAULT 0
#define VI_TRIG_PROT_ON 1
#define VI_TRIG_PROT_OFF 2
#define VI_TRIG_PROT_SYNC 5
#define VI_TRIG_PROT_RESERVE 6
#define VI_TRIG_PROT_UNRESERVE 7

#define VI_READ_BUF 1
#define VI_WRITE_BUF 2
#define VI_READ_BUF_DISCARD 4
#define VI_WRITE_BUF_DISCARD 8
#define VI_IO_IN_BUF 16
#define VI_IO_OUT_BUF 32
#define VI_IO_IN_BUF_DISCARD 64
#define VI_IO_OUT_BUF_DISCARD 128
#define VI_ASRL_IN_BUF VI_IO_IN_BUF
#define VI_ASRL_OUT_BUF VI_IO_OUT_BUF
#define VI_ASRL_IN_BUF_DISCARD VI_IO_IN_BUF_DISCARD
#define VI_ASRL_OUT_BUF_DISCARD VI_IO_OUT_BUF_DISCARD

#define VI_FLUSH_ON_ACCESS 1
#define VI_FLUSH_WHEN_FULL 2
#define VI_FLUSH_DISABLE 3

#define VI_NMAPPED 1
#define VI_USE_OPERS 2
#define VI_DEREF_ADDR 3

#define VI_TMO_IMMEDIATE 0u
#define VI_TMO_INFINITE 0xFFFFFFFFu

#define VI_NO_LOCK 0u
#define VI_EXCLUSIVE_LOCK 1u
#define VI_SHARED_LOCK 2u
#define VI_LOAD_CONFIG 4u

#define VI_NO_SEC_ADDR 0xFFFF

#define VI_ASRL_PAR_NONE 0
#define VI_ASRL_PAR_ODD 1
#define VI_ASRL_PAR_EVEN 2
#define VI_ASRL_PAR_MARK 3
#define VI_ASRL_PAR_SPACE 4
#define VI_ASRL_STOP_ONE 10
#define VI_ASRL_STOP_ONE5 15
#define VI_ASRL_STOP_TWO 20
#define VI_ASRL_FLOW_NONE 0
#define VI_ASRL_FLOW_XON_XOFF 1
#define VI_ASRL_FLOW_RTS_CTS 2
#define VI_ASRL_FLOW_DTR_DSR 4
#define VI_ASRL_END_NONE 0
#define VI_ASRL_END_LAST_BIT 1
#define VI_ASRL_END_TERMCHAR 2
#define VI_ASRL_END_BREAK 3

#define VI_STATE_ASSERTED 1
#define VI_STATE_UNASSERTED 0
#define VI_STATE_UNKNOWN (-1)

#define VI_BIG_ENDIAN 0
#define VI_LITTLE_ENDIAN 1

#define VI_DATA_PRIV 0
#define VI_DATA_NPRIV 1
#define VI_PROG_PRIV 2
#define VI_PROG_NPRIV 3
#define VI_BLCK_PRIV 4
#define VI_BLCK_NPRIV 5
#define VI_D64_PRIV 6
#define VI_D64_NPRIV 7

#define VI_WIDTH_8 1
#define VI_WIDTH_16 2
#define VI_WIDTH_32 4
#define VI_WIDTH_64 8

#define VI_GPIB_REN_DEASSERT 0
#define VI_GPIB_REN_ASSERT 1
#define VI_GPIB_REN_DEASSERT_GTL 2
#define VI_GPIB_REN_ASSERT_ADDRESS 3
#define VI_GPIB_REN_ASSERT_LLO 4
#define VI_GPIB_REN_ASSERT_ADDRESS_LLO 5
#define VI_GPIB_REN_ADDRESS_GTL 6
#define VI_GPIB_ATN_DEASSERT 0
#define VI_GPIB_ATN_ASSERT 1
#define VI_GPIB_ATN_DEASSERT_HANDSHAKE 2
#define VI_GPIB_ATN_ASSERT_IMMEDIATE 3
#define VI_GPIB_HS488_DISABLED 0
#define VI_GPIB_HS488_NIMPL (-1)
#define VI_GPIB_UNADDRESSED 0
#define VI_GPIB_TALKER 1
#define VI_GPIB_LISTENER 2

#define VI_VXI_CMD16 0x0200
#define VI_VXI_CMD16_RESP16 0x0202
#define VI_VXI_RESP16 0x0002
#define VI_VXI_CMD32 0x0400
#define VI_VXI_CMD32_RESP16 0x0402
#define VI_VXI_CMD32_RESP32 0x0404
#define VI_VXI_RESP32 0x0004
#define VI_VXI_CLASS_MEMORY 0
#define VI_VXI_CLASS_EXTENDED 1
#define VI_VXI_CLASS_MESSAGE 2
#define VI_VXI_CLASS_REGISTER 3
#define VI_VXI_CLASS_OTHER 4

#define VI_ASSERT_SIGNAL (-1)
#define VI_ASSERT_USE_ASSIGNED 0
#define VI_ASSERT_IRQ1 1
#define VI_ASSERT_IRQ2 2
#define VI_ASSERT_IRQ3 3
#define VI_ASSERT_IRQ4 4
#define VI_ASSERT_IRQ5 5
#define VI_ASSERT_IRQ6 6
#define VI_ASSERT_IRQ7 7

#define VI_UTIL_ASSERT_SYSRESET 1
#define VI_UTIL_ASSERT_SYSFAIL 2
#define VI_UTIL_DEASSERT_SYSFAIL 3

/* Resource management and attributes. */
QRG_VI_EXPORT ViStatus _VI_FUNC viGetDefaultRM(ViPSession vi);
QRG_VI_EXPORT ViStatus _VI_FUNC viOpenDefaultRM(ViPSession vi);
QRG_VI_EXPORT ViStatus _VI_FUNC viFindRsrc(ViSession sesn, ViConstString expr, ViPFindList vi, ViPUInt32 retCnt, ViChar desc[]);
QRG_VI_EXPORT ViStatus _VI_FUNC viFindNext(ViFindList vi, ViChar desc[]);
QRG_VI_EXPORT ViStatus _VI_FUNC viParseRsrc(ViSession rmSesn, ViConstRsrc rsrcName, ViPUInt16 intfType, ViPUInt16 intfNum);
QRG_VI_EXPORT ViStatus _VI_FUNC viParseRsrcEx(ViSession rmSesn, ViConstRsrc rsrcName, ViPUInt16 intfType, ViPUInt16 intfNum,
                                                 ViChar rsrcClass[], ViChar expandedUnaliasedName[], ViChar aliasIfExists[]);
QRG_VI_EXPORT ViStatus _VI_FUNC viOpen(ViSession sesn, ViConstRsrc name, ViAccessMode mode, ViUInt32 timeout, ViPSession vi);
QRG_VI_EXPORT ViStatus _VI_FUNC viClose(ViObject vi);
QRG_VI_EXPORT ViStatus _VI_FUNC viSetAttribute(ViObject vi, ViAttr attrName, ViAttrState attrValue);
QRG_VI_EXPORT ViStatus _VI_FUNC viGetAttribute(ViObject vi, ViAttr attrName, void* attrValue);
QRG_VI_EXPORT ViStatus _VI_FUNC viStatusDesc(ViObject vi, ViStatus status, ViChar desc[]);
QRG_VI_EXPORT ViStatus _VI_FUNC viTerminate(ViObject vi, ViUInt16 degree, ViJobId jobId);
QRG_VI_EXPORT ViStatus _VI_FUNC viLock(ViSession vi, ViAccessMode lockType, ViUInt32 timeout, ViConstKeyId requestedKey, ViChar accessKey[]);
QRG_VI_EXPORT ViStatus _VI_FUNC viUnlock(ViSession vi);

/* Events. */
QRG_VI_EXPORT ViStatus _VI_FUNC viEnableEvent(ViSession vi, ViEventType eventType, ViUInt16 mechanism, ViEventFilter context);
QRG_VI_EXPORT ViStatus _VI_FUNC viDisableEvent(ViSession vi, ViEventType eventType, ViUInt16 mechanism);
QRG_VI_EXPORT ViStatus _VI_FUNC viDiscardEvents(ViSession vi, ViEventType eventType, ViUInt16 mechanism);
QRG_VI_EXPORT ViStatus _VI_FUNC viWaitOnEvent(ViSession vi, ViEventType inEventType, ViUInt32 timeout, ViPEventType outEventType,
                                                 ViPEvent outContext);
QRG_VI_EXPORT ViStatus _VI_FUNC viInstallHandler(ViSession vi, ViEventType eventType, ViHndlr handler, ViAddr userHandle);
QRG_VI_EXPORT ViStatus _VI_FUNC viUninstallHandler(ViSession vi, ViEventType eventType, ViHndlr handler, ViAddr userHandle);

/* Basic and formatted I/O. */
QRG_VI_EXPORT ViStatus _VI_FUNC viRead(ViSession vi, ViPBuf buf, ViUInt32 cnt, ViPUInt32 retCnt);
QRG_VI_EXPORT ViStatus _VI_FUNC viReadAsync(ViSession vi, ViPBuf buf, ViUInt32 cnt, ViPJobId jobId);
QRG_VI_EXPORT ViStatus _VI_FUNC viReadToFile(ViSession vi, ViConstString filename, ViUInt32 cnt, ViPUInt32 retCnt);
QRG_VI_EXPORT ViStatus _VI_FUNC viWrite(ViSession vi, ViConstBuf buf, ViUInt32 cnt, ViPUInt32 retCnt);
QRG_VI_EXPORT ViStatus _VI_FUNC viWriteAsync(ViSession vi, ViConstBuf buf, ViUInt32 cnt, ViPJobId jobId);
QRG_VI_EXPORT ViStatus _VI_FUNC viWriteFromFile(ViSession vi, ViConstString filename, ViUInt32 cnt, ViPUInt32 retCnt);
QRG_VI_EXPORT ViStatus _VI_FUNC viAssertTrigger(ViSession vi, ViUInt16 protocol);
QRG_VI_EXPORT ViStatus _VI_FUNC viReadSTB(ViSession vi, ViPUInt16 status);
QRG_VI_EXPORT ViStatus _VI_FUNC viClear(ViSession vi);
QRG_VI_EXPORT ViStatus _VI_FUNC viSetBuf(ViSession vi, ViUInt16 mask, ViUInt32 size);
QRG_VI_EXPORT ViStatus _VI_FUNC viFlush(ViSession vi, ViUInt16 mask);
QRG_VI_EXPORT ViStatus _VI_FUNC viBufWrite(ViSession vi, ViConstBuf buf, ViUInt32 cnt, ViPUInt32 retCnt);
QRG_VI_EXPORT ViStatus _VI_FUNC viBufRead(ViSession vi, ViPBuf buf, ViUInt32 cnt, ViPUInt32 retCnt);
QRG_VI_EXPORT ViStatus _VI_FUNCC viPrintf(ViSession vi, ViConstString writeFmt, ...);
QRG_VI_EXPORT ViStatus _VI_FUNC viVPrintf(ViSession vi, ViConstString writeFmt, ViVAList params);
QRG_VI_EXPORT ViStatus _VI_FUNCC viSPrintf(ViSession vi, ViPBuf buf, ViConstString writeFmt, ...);
QRG_VI_EXPORT ViStatus _VI_FUNC viVSPrintf(ViSession vi, ViPBuf buf, ViConstString writeFmt, ViVAList parms);
QRG_VI_EXPORT ViStatus _VI_FUNCC viScanf(ViSession vi, ViConstString readFmt, ...);
QRG_VI_EXPORT ViStatus _VI_FUNC viVScanf(ViSession vi, ViConstString readFmt, ViVAList params);
QRG_VI_EXPORT ViStatus _VI_FUNCC viSScanf(ViSession vi, ViConstBuf buf, ViConstString readFmt, ...);
QRG_VI_EXPORT ViStatus _VI_FUNC viVSScanf(ViSession vi, ViConstBuf buf, ViConstString readFmt, ViVAList parms);
QRG_VI_EXPORT ViStatus _VI_FUNCC viQueryf(ViSession vi, ViConstString writeFmt, ViConstString readFmt, ...);
QRG_VI_EXPORT ViStatus _VI_FUNC viVQueryf(ViSession vi, ViConstString writeFmt, ViConstString readFmt, ViVAList params);

/* Memory I/O. */
QRG_VI_EXPORT ViStatus _VI_FUNC viIn8(ViSession vi, ViUInt16 space, ViBusAddress offset, ViPUInt8 val8);
QRG_VI_EXPORT ViStatus _VI_FUNC viOut8(ViSession vi, ViUInt16 space, ViBusAddress offset, ViUInt8 val8);
QRG_VI_EXPORT ViStatus _VI_FUNC viIn16(ViSession vi, ViUInt16 space, ViBusAddress offset, ViPUInt16 val16);
QRG_VI_EXPORT ViStatus _VI_FUNC viOut16(ViSession vi, ViUInt16 space, ViBusAddress offset, ViUInt16 val16);
QRG_VI_EXPORT ViStatus _VI_FUNC viIn32(ViSession vi, ViUInt16 space, ViBusAddress offset, ViPUInt32 val32);
QRG_VI_EXPORT ViStatus _VI_FUNC viOut32(ViSession vi, ViUInt16 space, ViBusAddress offset, ViUInt32 val32);
QRG_VI_EXPORT ViStatus _VI_FUNC viIn64(ViSession vi, ViUInt16 space, ViBusAddress offset, ViPUInt64 val64);
QRG_VI_EXPORT ViStatus _VI_FUNC viOut64(ViSession vi, ViUInt16 space, ViBusAddress offset, ViUInt64 val64);
QRG_VI_EXPORT ViStatus _VI_FUNC viIn8Ex(ViSession vi, ViUInt16 space, ViBusAddress64 offset, ViPUInt8 val8);
QRG_VI_EXPORT ViStatus _VI_FUNC viOut8Ex(ViSession vi, ViUInt16 space, ViBusAddress64 offset, ViUInt8 val8);
QRG_VI_EXPORT ViStatus _VI_FUNC viIn16Ex(ViSession vi, ViUInt16 space, ViBusAddress64 offset, ViPUInt16 val16);
QRG_VI_EXPORT ViStatus _VI_FUNC viOut16Ex(ViSession vi, ViUInt16 space, ViBusAddress64 offset, ViUInt16 val16);
QRG_VI_EXPORT ViStatus _VI_FUNC viIn32Ex(ViSession vi, ViUInt16 space, ViBusAddress64 offset, ViPUInt32 val32);
QRG_VI_EXPORT ViStatus _VI_FUNC viOut32Ex(ViSession vi, ViUInt16 space, ViBusAddress64 offset, ViUInt32 val32);
QRG_VI_EXPORT ViStatus _VI_FUNC viIn64Ex(ViSession vi, ViUInt16 space, ViBusAddress64 offset, ViPUInt64 val64);
QRG_VI_EXPORT ViStatus _VI_FUNC viOut64Ex(ViSession vi, ViUInt16 space, ViBusAddress64 offset, ViUInt64 val64);
QRG_VI_EXPORT ViStatus _VI_FUNC viMoveIn8(ViSession vi, ViUInt16 space, ViBusAddress offset, ViBusSize length, ViAUInt8 buf8);
QRG_VI_EXPORT ViStatus _VI_FUNC viMoveOut8(ViSession vi, ViUInt16 space, ViBusAddress offset, ViBusSize length, ViAUInt8 buf8);
QRG_VI_EXPORT ViStatus _VI_FUNC viMoveIn16(ViSession vi, ViUInt16 space, ViBusAddress offset, ViBusSize length, ViAUInt16 buf16);
QRG_VI_EXPORT ViStatus _VI_FUNC viMoveOut16(ViSession vi, ViUInt16 space, ViBusAddress offset, ViBusSize length, ViAUInt16 buf16);
QRG_VI_EXPORT ViStatus _VI_FUNC viMoveIn32(ViSession vi, ViUInt16 space, ViBusAddress offset, ViBusSize length, ViAUInt32 buf32);
QRG_VI_EXPORT ViStatus _VI_FUNC viMoveOut32(ViSession vi, ViUInt16 space, ViBusAddress offset, ViBusSize length, ViAUInt32 buf32);
QRG_VI_EXPORT ViStatus _VI_FUNC viMoveIn64(ViSession vi, ViUInt16 space, ViBusAddress offset, ViBusSize length, ViAUInt64 buf64);
QRG_VI_EXPORT ViStatus _VI_FUNC viMoveOut64(ViSession vi, ViUInt16 space, ViBusAddress offset, ViBusSize length, ViAUInt64 buf64);
QRG_VI_EXPORT ViStatus _VI_FUNC viMoveIn8Ex(ViSession vi, ViUInt16 space, ViBusAddress64 offset, ViBusSize length, ViAUInt8 buf8);
QRG_VI_EXPORT ViStatus _VI_FUNC viMoveOut8Ex(ViSession vi, ViUInt16 space, ViBusAddress64 offset, ViBusSize length, ViAUInt8 buf8);
QRG_VI_EXPORT ViStatus _VI_FUNC viMoveIn16Ex(ViSession vi, ViUInt16 space, ViBusAddress64 offset, ViBusSize length, ViAUInt16 buf16);
QRG_VI_EXPORT ViStatus _VI_FUNC viMoveOut16Ex(ViSession vi, ViUInt16 space, ViBusAddress64 offset, ViBusSize length, ViAUInt16 buf16);
QRG_VI_EXPORT ViStatus _VI_FUNC viMoveIn32Ex(ViSession vi, ViUInt16 space, ViBusAddress64 offset, ViBusSize length, ViAUInt32 buf32);
QRG_VI_EXPORT ViStatus _VI_FUNC viMoveOut32Ex(ViSession vi, ViUInt16 space, ViBusAddress64 offset, ViBusSize length, ViAUInt32 buf32);
QRG_VI_EXPORT ViStatus _VI_FUNC viMoveIn64Ex(ViSession vi, ViUInt16 space, ViBusAddress64 offset, ViBusSize length, ViAUInt64 buf64);
QRG_VI_EXPORT ViStatus _VI_FUNC viMoveOut64Ex(ViSession vi, ViUInt16 space, ViBusAddress64 offset, ViBusSize length, ViAUInt64 buf64);
QRG_VI_EXPORT ViStatus _VI_FUNC viMove(ViSession vi, ViUInt16 srcSpace, ViBusAddress srcOffset, ViUInt16 srcWidth, ViUInt16 destSpace,
                                          ViBusAddress destOffset, ViUInt16 destWidth, ViBusSize srcLength);
QRG_VI_EXPORT ViStatus _VI_FUNC viMoveAsync(ViSession vi, ViUInt16 srcSpace, ViBusAddress srcOffset, ViUInt16 srcWidth, ViUInt16 destSpace,
                                               ViBusAddress destOffset, ViUInt16 destWidth, ViBusSize srcLength, ViPJobId jobId);
QRG_VI_EXPORT ViStatus _VI_FUNC viMoveEx(ViSession vi, ViUInt16 srcSpace, ViBusAddress64 srcOffset, ViUInt16 srcWidth, ViUInt16 destSpace,
                                            ViBusAddress64 destOffset, ViUInt16 destWidth, ViBusSize srcLength);
QRG_VI_EXPORT ViStatus _VI_FUNC viMoveAsyncEx(ViSession vi, ViUInt16 srcSpace, ViBusAddress64 srcOffset, ViUInt16 srcWidth,
                                                 ViUInt16 destSpace, ViBusAddress64 destOffset, ViUInt16 destWidth, ViBusSize srcLength,
                                                 ViPJobId jobId);
QRG_VI_EXPORT ViStatus _VI_FUNC viMapAddress(ViSession vi, ViUInt16 mapSpace, ViBusAddress mapOffset, ViBusSize mapSize, ViBoolean access,
                                                ViAddr suggested, ViPAddr address);
QRG_VI_EXPORT ViStatus _VI_FUNC viMapAddressEx(ViSession vi, ViUInt16 mapSpace, ViBusAddress64 mapOffset, ViBusSize mapSize,
                                                  ViBoolean access, ViAddr suggested, ViPAddr address);
QRG_VI_EXPORT ViStatus _VI_FUNC viUnmapAddress(ViSession vi);
QRG_VI_EXPORT void _VI_FUNC viPeek8(ViSession vi, ViAddr address, ViPUInt8 val8);
QRG_VI_EXPORT void _VI_FUNC viPoke8(ViSession vi, ViAddr address, ViUInt8 val8);
QRG_VI_EXPORT void _VI_FUNC viPeek16(ViSession vi, ViAddr address, ViPUInt16 val16);
QRG_VI_EXPORT void _VI_FUNC viPoke16(ViSession vi, ViAddr address, ViUInt16 val16);
QRG_VI_EXPORT void _VI_FUNC viPeek32(ViSession vi, ViAddr address, ViPUInt32 val32);
QRG_VI_EXPORT void _VI_FUNC viPoke32(ViSession vi, ViAddr address, ViUInt32 val32);
QRG_VI_EXPORT void _VI_FUNC viPeek64(ViSession vi, ViAddr address, ViPUInt64 val64);
QRG_VI_EXPORT void _VI_FUNC viPoke64(ViSession vi, ViAddr address, ViUInt64 val64);
QRG_VI_EXPORT ViStatus _VI_FUNC viMemAlloc(ViSession vi, ViBusSize size, ViPBusAddress offset);
QRG_VI_EXPORT ViStatus _VI_FUNC viMemFree(ViSession vi, ViBusAddress offset);
QRG_VI_EXPORT ViStatus _VI_FUNC viMemAllocEx(ViSession vi, ViBusSize size, ViPBusAddress64 offset);
QRG_VI_EXPORT ViStatus _VI_FUNC viMemFreeEx(ViSession vi, ViBusAddress64 offset);

/* Interface-specific. */
QRG_VI_EXPORT ViStatus _VI_FUNC viGpibControlREN(ViSession vi, ViUInt16 mode);
QRG_VI_EXPORT ViStatus _VI_FUNC viGpibControlATN(ViSession vi, ViUInt16 mode);
QRG_VI_EXPORT ViStatus _VI_FUNC viGpibSendIFC(ViSession vi);
QRG_VI_EXPORT ViStatus _VI_FUNC viGpibCommand(ViSession vi, ViConstBuf cmd, ViUInt32 cnt, ViPUInt32 retCnt);
QRG_VI_EXPORT ViStatus _VI_FUNC viGpibPassControl(ViSession vi, ViUInt16 primAddr, ViUInt16 secAddr);
QRG_VI_EXPORT ViStatus _VI_FUNC viVxiCommandQuery(ViSession vi, ViUInt16 mode, ViUInt32 cmd, ViPUInt32 response);
QRG_VI_EXPORT ViStatus _VI_FUNC viAssertUtilSignal(ViSession vi, ViUInt16 line);
QRG_VI_EXPORT ViStatus _VI_FUNC viAssertIntrSignal(ViSession vi, ViInt16 mode, ViUInt32 statusID);
QRG_VI_EXPORT ViStatus _VI_FUNC viMapTrigger(ViSession vi, ViInt16 trigSrc, ViInt16 trigDest, ViUInt16 mode);
QRG_VI_EXPORT ViStatus _VI_FUNC viUnmapTrigger(ViSession vi, ViInt16 trigSrc, ViInt16 trigDest);
QRG_VI_EXPORT ViStatus _VI_FUNC viUsbControlOut(ViSession vi, ViInt16 bmRequestType, ViInt16 bRequest, ViUInt16 wValue, ViUInt16 wIndex,
                                                   ViUInt16 wLength, ViConstBuf buf);
QRG_VI_EXPORT ViStatus _VI_FUNC viUsbControlIn(ViSession vi, ViInt16 bmRequestType, ViInt16 bRequest, ViUInt16 wValue, ViUInt16 wIndex,
                                                  ViUInt16 wLength, ViPBuf buf, ViPUInt16 retCnt);

#ifdef __cplusplus
}
#endif

#endif /* QRG_VISA_H */
